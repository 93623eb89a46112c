/*
 * Builds a tab with a toolbar row over a body layout: a search field that takes all spare width, a
 * right-aligned framed counter label, and a "?" button that shows the caller's hint text as its
 * tooltip. The caller supplies each widget's object name, so findChild can look the widgets up by
 * name. setCounter only replaces the counter's text.
 */
#include "ui/SectionTab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::ui {

SectionTab::SectionTab(const QString& searchName, const QString& counterName, const QString& hintName,
                       const QString& hintText, QWidget* parent)
    : QWidget(parent)
{
    m_search = new QLineEdit;
    m_search->setObjectName(searchName);
    m_search->setPlaceholderText(u"Search"_s);
    m_search->setClearButtonEnabled(true);
    m_counter = new QLabel;
    m_counter->setObjectName(counterName);
    m_counter->setFrameShape(QFrame::StyledPanel);
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_counter->setMinimumWidth(90);
    // The hint button is kept by no member, so its tooltip cannot be changed after construction.
    auto* hint = new QToolButton;
    hint->setObjectName(hintName);
    hint->setText(u"?"_s);
    hint->setToolTip(hintText);

    m_toolbar = new QHBoxLayout;
    m_toolbar->addWidget(m_search, 1);
    m_toolbar->addWidget(m_counter);
    m_toolbar->addWidget(hint);
    m_body = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_toolbar);
    // Stretch 1 gives all extra height to the body, so the toolbar keeps its natural height.
    layout->addLayout(m_body, 1);
}

void SectionTab::setCounter(const QString& caption)
{
    m_counter->setText(caption);
}

} // namespace brivane::ui
