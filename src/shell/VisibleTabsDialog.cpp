/*
 * Dialog with one check box per program section that saves the chosen visibility flags.
 * openDialog() builds it, ticks the boxes from the stored flags, sizes it and opens it without
 * blocking. Apply writes the flags through store::saveTabFlags and closes on success. A failed
 * write is reported through errorRaised and leaves the dialog open, and the dialog deletes itself
 * once closed.
 */
#include "shell/VisibleTabsDialog.h"

#include "ui/DialogChrome.h"
#include "platform/widgets/MessageBox.h"
#include "store/TabFlags.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::shell {

// Only the connection's name is kept, and db() is used when saving.
VisibleTabsDialog::VisibleTabsDialog(QSqlDatabase db, const QColor& color, QWidget* parent) : QDialog(parent), m_connection(db.connectionName())
{
    setObjectName(u"TTabShowForm"_s);
    setWindowTitle(u"Visible tabs"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    const QStringList captions = {u"One Shot"_s, u"Yearly"_s,   u"Monthly"_s,
                                  u"Weekly"_s,   u"Today"_s,    u"Contacts"_s,
                                  u"Note"_s,     u"To-Do"_s};
    const QStringList columns = store::tabFlagColumns();
    auto* grid = new QGridLayout;
    for (int i = 0; i < captions.size(); ++i) {
        auto* box = new QCheckBox(captions[i]);
        // Box i is named after column i of store::tabFlagColumns(), so that list needs at least
        // eight entries.
        box->setObjectName(u"CheckBox_"_s + columns[i]);
        m_boxes << box;
        // i % 4 and i / 4 lay the eight boxes out in two columns of four: One Shot to Weekly on
        // the left, Today to To-Do on the right.
        grid->addWidget(box, i % 4, i / 4);
    }
    auto* apply = new QPushButton(u"Apply"_s);
    apply->setObjectName(u"Btn_Apply"_s);
    // Apply is the default button, so Enter applies, and Close is kept from becoming the default.
    apply->setDefault(true);
    auto* close = new QPushButton(u"Close"_s);
    close->setObjectName(u"Btn_Close"_s);
    close->setAutoDefault(false);
    auto* hint = new QToolButton;
    hint->setObjectName(u"SpeedButtonHintTabs"_s);
    hint->setText(u"?"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout;
    layout->addLayout(grid);
    layout->addLayout(buttons);

    ui::frameDialog(this, windowTitle(), color, layout);

    connect(apply, &QPushButton::clicked, this, &VisibleTabsDialog::apply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(hint, &QToolButton::clicked, this, [this] {
        platform::MessageBox::information(
            this, u"In this module you can choose which sections of the program are visible."_s);
    });
}

VisibleTabsDialog* VisibleTabsDialog::openDialog(QSqlDatabase db, const QList<bool>& stored, int scalePercent,
                                                 const QColor& color, QWidget* parent)
{
    auto* dialog = new VisibleTabsDialog(std::move(db), color, parent);
    for (int i = 0; i < dialog->m_boxes.size(); ++i)
        dialog->m_boxes[i]->setChecked(stored.value(i, true));
    ui::scaleFont(dialog, scalePercent);
    ui::fitToContents(dialog);
    // open() shows the dialog window-modal and returns at once. The pointer stays good only until
    // the dialog closes and deletes itself.
    dialog->open();
    return dialog;
}

void VisibleTabsDialog::apply()
{
    QList<bool> visible;
    for (const QCheckBox* box : std::as_const(m_boxes))
        visible << box->isChecked();
    QString error;
    if (!store::saveTabFlags(db(), visible, &error)) {
        Q_EMIT errorRaised(error);
        return;
    }
    platform::MessageBox::information(this,
                                      u"The changes will take effect the next time you start the program."_s);
    accept();
}

} // namespace brivane::shell
