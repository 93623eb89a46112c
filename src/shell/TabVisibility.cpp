/*
 * Turns the stored per-section visibility flags and the start tab into the tab widget's state.
 * apply() hides sections and falls back to plain tab drawing when any section is hidden. It then
 * picks the current tab and mirrors the start tab in the options list. Finally it uses shownTab()
 * so that a hidden page never ends up current.
 */
#include "shell/TabVisibility.h"

#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>

namespace brivane::shell {

namespace {
constexpr int kToday = 4;
constexpr int kOptions = 8;
} // namespace

bool TabVisibility::anyHidden(const store::SettingsRecord& s)
{
    // Only indexes 0 to 7 count, and a flag missing from the list counts as visible.
    for (int tab = 0; tab < kOptions; ++tab)
        if (!s.tabVisible.value(tab, true))
            return true;
    return false;
}

bool TabVisibility::apply(QTabWidget* tabs, const store::SettingsRecord& s, QWidget* originButton,
                          QComboBox* startTabList)
{
    for (int tab = 0; tab < kOptions; ++tab)
        tabs->setTabVisible(tab, s.tabVisible.value(tab, true));
    if (anyHidden(s)) {
        // A strip with gaps is left to the system's own drawing, without the
        // section colours; "Origin" could lead to a hidden list.
        tabs->tabBar()->setStyleSheet(QString());
        tabs->tabBar()->setProperty("systemDrawn", true);
        if (originButton)
            originButton->hide();
    }

    bool oldCode = false;
    // Today is the fallback whenever the stored start tab can't be used.
    tabs->setCurrentIndex(kToday);
    if (s.startab == QLatin1String("-")) {
        oldCode = true;
        if (startTabList)
            startTabList->setCurrentIndex(kToday);
    } else {
        bool ok = false;
        const int start = s.startab.toInt(&ok);
        // 8, the Options tab, is never hidden by this code, so it is taken without a visibility
        // check.
        if (ok && start == kOptions)
            tabs->setCurrentIndex(kOptions);
        else if (ok && start >= 0 && start < kOptions && tabs->isTabVisible(start))
            tabs->setCurrentIndex(start);
        if (startTabList)
            startTabList->setCurrentIndex(ok && start >= 0 && start < startTabList->count() ? start : -1);
    }
    // The Today tab itself is hidden: the first visible tab is shown.
    if (const int shown = shownTab(tabs, tabs->currentIndex()); shown >= 0)
        tabs->setCurrentIndex(shown);
    return oldCode;
}

int TabVisibility::shownTab(const QTabWidget* tabs, int wanted, int excluded)
{
    const auto shows = [tabs, excluded](int tab) {
        // Out-of-range indexes, the excluded tab and hidden tabs all fail this test.
        return tab >= 0 && tab < tabs->count() && tab != excluded && tabs->isTabVisible(tab);
    };
    if (shows(wanted))
        return wanted;
    if (shows(tabs->currentIndex()))
        return tabs->currentIndex();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (shows(tab))
            return tab;
    }
    return -1;
}

} // namespace brivane::shell
