#pragma once

#include <QImage>
#include <QMenu>

namespace brivane::ui {

// The pop-up menu every list tab shares (Today, the four task lists,
// Contacts): "Insert" with "Task" (the four kinds), "Contact", "Note" and
// "To do"; "Delete"; "Modify"; "Print" with "Preview" and "Print";
// "Cancel". The tab answers the signals with its own commands.
class ListContextMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ListContextMenu(const QString& objectName, QWidget* parent = nullptr);

    // Opens the menu at a point of the screen. "Delete", "Modify" and "Print"
    // are offered only while the list has a current row; while the window is
    // locked every entry is disabled.
    void popupAt(const QPoint& globalPosition, bool rowCommands, bool locked);
    // The section LEDs (nine, in tab order) beside the entries of the sections.
    void setSectionIcons(const QList<QImage>& leds);
    // The task lists also offer "Export calendar (.ics)" and "Import
    // calendar (.ics)"; the other lists do not show them.
    void showCalendarCommands(bool shown);

Q_SIGNALS:
    // 0 one-shot, 1 yearly, 2 monthly, 3 weekly.
    void insertTaskRequested(int kind);
    void insertContactRequested();
    void insertNoteRequested();
    void insertToDoRequested();
    void deleteRequested();
    void modifyRequested();
    void printRequested(bool preview);
    void exportCalendarRequested();
    void importCalendarRequested();

private:
    QList<QAction*> m_sections; // One Shot, Yearly, Monthly, Weekly, Contact, Note, To do
    QAction* m_delete;
    QAction* m_modify;
    QAction* m_print;
    QAction* m_exportCalendar;
    QAction* m_importCalendar;
};

} // namespace brivane::ui
