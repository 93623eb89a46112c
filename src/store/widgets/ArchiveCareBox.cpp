/*
 * Builds the "Archive" group box: a single horizontal row ending in a stretch, holding Backup and
 * Restore tool buttons. Their clicks are passed on as the box's backupRequested and
 * restoreRequested signals.
 */
#include "store/widgets/ArchiveCareBox.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace brivane::store::widgets {

ArchiveCareBox::ArchiveCareBox(QWidget* parent) : QGroupBox(u"Archive"_s, parent)
{
    setObjectName(u"GroupBox_ArchiveCare"_s);
    m_row = new QHBoxLayout(this);
    m_row->addStretch();
    connect(addCommand(u"SpeedButtonExport"_s, u"Backup"_s,
                       u"Save a copy of the whole archive"_s),
            &QToolButton::clicked, this, &ArchiveCareBox::backupRequested);
    connect(addCommand(u"SpeedButtonImport"_s, u"Restore"_s,
                       u"Bring back a copy of the archive (at the next start)"_s),
            &QToolButton::clicked, this, &ArchiveCareBox::restoreRequested);
}

QToolButton* ArchiveCareBox::addCommand(const QString& objectName, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setToolTip(hint.isEmpty() ? caption : hint);
    // The stretch is added first, so inserting at count()-1 always puts the new button just before
    // it. The first button goes in at 0 and the second at 1, which keeps the buttons on the left
    // in the order they were added.
    m_row->insertWidget(m_row->count() - 1, button);
    return button;
}

} // namespace brivane::store::widgets
