#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace brivane::platform {

// Folder and file pickers. Scripted in tests: the next names are returned
// without showing anything (an empty name is a cancelled dialog).
class FileDialog
{
public:
    // Who asks before an existing file is replaced: the dialog itself, or
    // the caller, which then asks its own question (and the dialog none).
    enum class Overwrite { DialogAsks, CallerAsks };

    static QString chooseFolder(QWidget* parent, const QString& caption, const QString& startFolder);
    static QString openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                            const QString& filter);
    // The chosen type's extension is added to a name typed without one.
    static QString saveFile(QWidget* parent, const QString& caption, const QString& startFolder,
                            const QString& filter, Overwrite overwrite = Overwrite::DialogAsks);
    // The same, telling which file type was chosen: the one whose pattern
    // the typed extension matches, else the one chosen in the dialog
    // (scripted: else the first).
    static QString saveFile(QWidget* parent, const QString& caption, const QString& startFolder,
                            const QString& filter, QString* selectedFilter,
                            Overwrite overwrite = Overwrite::DialogAsks);

    static void setScripted(bool scripted);
    static void setNextNames(const QList<QString>& names);

private:
    static bool takeScripted(QString& name);
};

} // namespace brivane::platform
