// The Contacts tab's commands that hand the current contact to the outside
// world: mail, web site, map, name search, dialling and attachments.
#include "contacts/widgets/ContactsTab.h"

#include "contacts/ContactActions.h"
#include "contacts/widgets/DialDialog.h"
#include "platform/Shell.h"
#include "platform/widgets/OpenAskingFirst.h"
#include "store/SettingsRecord.h"
#include "store/SettingsStore.h"

#include <QMenu>
#include <QSqlRecord>
#include <QToolButton>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace brivane::contacts::widgets {

// Rebuilds the choice menu on every call, so only one items menu exists at a time; on the first
// call m_itemsMenu is null and the delete does nothing. Each non-empty item of the field becomes
// one action, and the menu pops up under the Mail or Web button.
void ContactsTab::showItemsMenu(const QString& field, const char* menuName, bool mail)
{
    delete m_itemsMenu;
    m_itemsMenu = new QMenu(this);
    m_itemsMenu->setObjectName(QLatin1String(menuName));
    for (const QString& item : nonEmptyItems(field)) {
        connect(m_itemsMenu->addAction(item), &QAction::triggered, this,
                [this, item, mail] {
                    if (mail)
                        platform::Shell::open(mailUrl(item));
                    else
                        platform::openAskingFirst(this, webUrl(item));
                });
    }
    popupMenu(m_itemsMenu, mail ? m_mail : m_web);
}

void ContactsTab::sendMail()
{
    const QString email = currentRecord().value(u"email"_s).toString();
    if (email.isEmpty())
        return;
    // A field holding more than one non-empty item shows a menu to pick from; a single item opens
    // at once.
    if (nonEmptyItems(email).size() > 1)
        showItemsMenu(email, "PopupMenuMail", true);
    else
        platform::Shell::open(mailUrl(email));
}

void ContactsTab::openWebSite()
{
    const QString site = currentRecord().value(u"site"_s).toString();
    if (site.isEmpty())
        return;
    if (nonEmptyItems(site).size() > 1)
        showItemsMenu(site, "PopupMenuWeb", false);
    else
        platform::openAskingFirst(this, webUrl(site));
}

void ContactsTab::searchMap()
{
    const QString address = currentRecord().value(u"indirizzo"_s).toString();
    if (!address.isEmpty())
        platform::Shell::open(mapSearchUrl(address));
}

void ContactsTab::searchName()
{
    if (currentRow() >= 0)
        platform::Shell::open(nameSearchUrl(currentName()));
}

void ContactsTab::dial()
{
    const QSqlRecord row = currentRecord();
    // With no current row the record is empty and no dialog is built.
    if (row.isEmpty())
        return;
    auto* dialog = new DialDialog(row.value(u"ragsoc"_s).toString(), row.value(u"tel"_s).toString(),
                                  row.value(u"mobile"_s).toString(), row.value(u"skype"_s).toString(),
                                  m_settings.centralino, sectionColor(kContactSection), this);
    // The add-zero choice is written to the centralino settings column. If the write fails, the
    // error is reported and settingsChanged() is not emitted, so the window keeps the old settings
    // record.
    connect(dialog, &DialDialog::addZeroChanged, this, [this](bool on) {
        QString error;
        if (!store::SettingsStore(m_db).saveColumn(u"centralino"_s, on, &error)) {
            report(error);
            return;
        }
        Q_EMIT settingsChanged();
    });
    dialog->open();
}

void ContactsTab::openAttachment(int index)
{
    static const QStringList columns = {u"allegato"_s, u"allegato2"_s, u"allegato3"_s};
    // Indexes 0, 1 and 2 map to allegato, allegato2 and allegato3; any other index does nothing.
    if (index >= 0 && index < columns.size())
        contacts::openAttachment(currentRecord().value(columns[index]).toString(), m_programFolder,
                                 [this](const QUrl& url) { return platform::openAskingFirst(this, url); });
}

} // namespace brivane::contacts::widgets
