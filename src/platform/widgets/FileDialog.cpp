/*
 * Wraps the Qt folder and file pickers so that tests can replace them. A file-scope switch and
 * name queue are shared by every picker. When scripted, each call takes the next queued name
 * instead of opening a dialog, and an empty queue gives the empty name of a cancelled dialog. The
 * save pickers also report which file type the name belongs to.
 */
#include "platform/widgets/FileDialog.h"

#include "platform/SaveName.h"

#include <QFileDialog>
#include <QFileInfo>

namespace brivane::platform {

namespace {
bool scripted = false;
QList<QString> nextNames;
} // namespace

void FileDialog::setScripted(bool value)
{
    scripted = value;
}

void FileDialog::setNextNames(const QList<QString>& names)
{
    nextNames = names;
}

bool FileDialog::takeScripted(QString& name)
{
    if (!scripted)
        return false;
    // Example: with the names {"a.csv"}, the first call gets "a.csv" and each later call gets "".
    name = nextNames.isEmpty() ? QString() : nextNames.takeFirst();
    return true;
}

QString FileDialog::chooseFolder(QWidget* parent, const QString& caption, const QString& startFolder)
{
    QString name;
    if (takeScripted(name))
        return name;
    return QFileDialog::getExistingDirectory(parent, caption, startFolder);
}

QString FileDialog::openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                             const QString& filter)
{
    QString name;
    if (takeScripted(name))
        return name;
    return QFileDialog::getOpenFileName(parent, caption, startFolder, filter);
}

QString FileDialog::saveFile(QWidget* parent, const QString& caption, const QString& startFolder,
                             const QString& filter, Overwrite overwrite)
{
    QString selected;
    const QString name = saveFile(parent, caption, startFolder, filter, &selected, overwrite);
    // The type chosen is needed here only to add its extension to a name typed without one.
    return withTypeExtension(name, selected);
}

QString FileDialog::saveFile(QWidget* parent, const QString& caption, const QString& startFolder,
                             const QString& filter, QString* selectedFilter, Overwrite overwrite)
{
    // A scripted name stands for one typed with the first type chosen.
    QString name;
    // This also sets the type the dialog starts on, and the dialog overwrites it with the type the
    // user picks.
    QString chosen = firstFilter(filter);
    if (!takeScripted(name)) {
        // With CallerAsks the dialog's own overwrite confirmation is switched off, so the user is
        // not asked twice.
        const QFileDialog::Options options =
            overwrite == Overwrite::CallerAsks ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options();
        name = QFileDialog::getSaveFileName(parent, caption, startFolder, filter, &chosen, options);
    }
    if (selectedFilter)
        *selectedFilter = typeOfName(name, filter, chosen);
    return name;
}

} // namespace brivane::platform
