#pragma once

#include "documents/ListSources.h"
#include "documents/ReportPainter.h"

#include <QObject>
#include <QSqlDatabase>

class QToolButton;
class QWidget;

namespace brivane::store {
struct SettingsRecord;
}

namespace brivane::documents::widgets {

// The printed reports of the seven lists: a list's Print button pops up
// the print menu, and the report holds the rows the list holds now, in its
// order. The report reads its own copy of the rows, so the lists never
// move and their row-change handlers never run meanwhile.
class ReportController : public QObject
{
    Q_OBJECT

public:
    // The main tabs in their order, as the window's tab widget holds them.
    enum Tab { OneShot, Yearly, Monthly, Weekly, Today, Contacts, Notes, ToDo, Options };

    ReportController(QWidget* window, const store::SettingsRecord& settings, ListSources sources,
                     QObject* parent = nullptr);

    void setDatabase(const QSqlDatabase& db) { m_db = db; }
    // The report of a list tab; false for the Notes and Options tabs and
    // when the rows cannot be read (`error` says why).
    bool reportOf(int tab, ReportData& data, QString* error = nullptr) const;
    // The print menu of a tab's report, popped up under its Print button.
    void popupMenu(QToolButton* under, int tab);
    // The preview or the printer at once, as the lists' pop-up menus ask.
    void print(int tab, bool preview);

private:
    platform::Printable printableOf(int tab) const;

    QWidget* m_window;
    const store::SettingsRecord& m_settings;
    ListSources m_sources;
    QSqlDatabase m_db;
};

} // namespace brivane::documents::widgets
