/*
 * Lets the user choose between a folder and a PostgreSQL server for the archive, with host, port,
 * database and user fields for the server. The constructor fills the fields from the current
 * ServerFields. It picks the server button only when a host is set. Toggling that button enables
 * or disables the server fields as one group. fields() returns trimmed values, used both by the
 * connection test and by accept, which keeps the dialog open while a chosen server still has a
 * field that ServerFields::missing reports.
 */
#include "store/widgets/ArchivePlaceDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::store::widgets {

ArchivePlaceDialog::ArchivePlaceDialog(const ServerFields& current, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TArchivePlaceForm"_s);
    setWindowTitle(u"Where the archive lives"_s);
    m_folder = new QRadioButton(u"A folder on this computer or on the network"_s);
    m_folder->setObjectName(u"Radio_Folder"_s);
    m_server = new QRadioButton(u"A PostgreSQL server"_s);
    m_server->setObjectName(u"Radio_Server"_s);

    m_host = new QLineEdit(current.host);
    m_host->setObjectName(u"Edit_ServerHost"_s);
    m_host->setPlaceholderText(u"name, address or socket folder"_s);
    m_port = new QSpinBox;
    m_port->setObjectName(u"Spin_ServerPort"_s);
    // The spin box clamps setValue to this range, so a stored port of 0 shows as 1.
    m_port->setRange(1, 65535);
    m_port->setValue(current.port);
    m_database = new QLineEdit(current.database);
    m_database->setObjectName(u"Edit_ServerDatabase"_s);
    m_user = new QLineEdit(current.user);
    m_user->setObjectName(u"Edit_ServerUser"_s);
    auto* test = new QPushButton(u"Test connection"_s);
    test->setObjectName(u"Button_TestConnection"_s);
    m_result = new QLabel;
    m_result->setObjectName(u"Label_ConnectionResult"_s);
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_serverBox = new QWidget;
    auto* form = new QFormLayout(m_serverBox);
    form->setContentsMargins(20, 0, 0, 0);
    form->addRow(u"Host"_s, m_host);
    form->addRow(u"Port"_s, m_port);
    form->addRow(u"Database"_s, m_database);
    form->addRow(u"User"_s, m_user);
    form->addRow(test);
    form->addRow(m_result);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(u"Buttons_ArchivePlace"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_folder);
    layout->addWidget(m_server);
    layout->addWidget(m_serverBox);
    layout->addWidget(buttons);

    connect(m_server, &QRadioButton::toggled, this, &ArchivePlaceDialog::showServerFields);
    connect(test, &QPushButton::clicked, this, &ArchivePlaceDialog::testConnection);
    connect(buttons, &QDialogButtonBox::accepted, this, &ArchivePlaceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ArchivePlaceDialog::reject);
    // A non-empty host is the only sign that the archive is on a server. The direct call below is
    // needed: checking the folder button emits no toggled from m_server, so without it the server
    // fields would stay enabled.
    const bool onServer = !current.host.isEmpty();
    (onServer ? m_server : m_folder)->setChecked(true);
    showServerFields(onServer);
}

bool ArchivePlaceDialog::serverChosen() const
{
    return m_server->isChecked();
}

ServerFields ArchivePlaceDialog::fields() const
{
    // Trimming keeps stray spaces from counting as a value in missing() and from reaching the
    // connection.
    return {m_host->text().trimmed(), m_port->value(), m_database->text().trimmed(), m_user->text().trimmed()};
}

void ArchivePlaceDialog::showServerFields(bool on)
{
    m_serverBox->setEnabled(on);
}

void ArchivePlaceDialog::testConnection()
{
    const ServerFields server = fields();
    if (const QString missing = server.missing(); !missing.isEmpty()) {
        m_result->setText(u"Please give %1."_s.arg(missing));
        return;
    }
    // ServerProbe::run returns its result directly, so the wait cursor covers the whole probe and
    // is restored once its message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_result->setText(ServerProbe::run(server.uri()).message);
    QApplication::restoreOverrideCursor();
}

void ArchivePlaceDialog::accept()
{
    if (serverChosen()) {
        if (const QString missing = fields().missing(); !missing.isEmpty()) {
            m_result->setText(u"Please give %1."_s.arg(missing));
            return;
        }
    }
    QDialog::accept();
}

} // namespace brivane::store::widgets
