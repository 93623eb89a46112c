/*
 * Paints the cells of the agenda grids in the colours the theme's palette gives each row. For
 * every cell, lookOf collects the row's facts from the model's roles (flag, weekday, suspended,
 * struck-out font) and checks whether the cell sits in the description column. It hands both to
 * cellLook, which returns the background, text colour, strike-out and kind bar. paint draws that
 * look itself and then lets the style draw the text, except in the note column, where only a note
 * picture is drawn. setColumns fixes the description and note columns; a negative description
 * column makes lookOf ask a TaskQueryModel for its "id" column.
 */
#include "themes/widgets/GridDelegate.h"

#include "agenda/TaskQueryModel.h"
#include "themes/BuiltinArt.h"

#include <QApplication>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace brivane::themes::widgets {

GridDelegate::GridDelegate(GridList list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}

void GridDelegate::setColumns(int descriptionColumn, int noteColumn)
{
    m_descriptionColumn = descriptionColumn;
    m_noteColumn = noteColumn;
}

RowFacts GridDelegate::factsOf(const QModelIndex& index, bool selected) const
{
    RowFacts facts;
    // The record number is one-based: model row 0 is record 1.
    facts.recordNumber = index.row() + 1;
    facts.selected = selected;
    // The task lists and the Today list tell each row's kind and state.
    facts.flag = index.data(agenda::TaskQueryModel::FlagRole).toString();
    facts.dayofweek = index.data(agenda::TaskQueryModel::DayOfWeekRole).toString();
    facts.suspended = index.data(agenda::TaskQueryModel::SuspendedRole).toBool();
    // The models strike out what is done (the Today date, a checked to-do item).
    const QVariant font = index.data(Qt::FontRole);
    // A missing font role counts as not done; only the strike-out flag of the font is read.
    facts.done = font.isValid() && font.value<QFont>().strikeOut();
    return facts;
}

CellLook GridDelegate::lookOf(const QModelIndex& index, bool selected) const
{
    int description = m_descriptionColumn;
    // With no description column set, a TaskQueryModel's "id" column is used; for any other model,
    // no cell counts as the description cell.
    if (description < 0) {
        if (const auto* tasks = qobject_cast<const agenda::TaskQueryModel*>(index.model()))
            description = tasks->columnOf(u"id"_s);
    }
    return cellLook(m_list, m_palette, factsOf(index, selected), description >= 0 && index.column() == description);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    const CellLook look = lookOf(index, selected);
    // Selection and focus are cleared so the style paints neither highlight nor focus rectangle; a
    // selected row's colours come only from the look computed above.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (look.background.isValid()) {
        painter->fillRect(opt.rect, look.background);
        // The background is filled here, so the option's brush and alternate-row shading are
        // dropped to keep the style from painting over it.
        opt.backgroundBrush = Qt::NoBrush;
        opt.features &= ~QStyleOptionViewItem::Alternate;
    }
    opt.palette.setColor(QPalette::Text, look.text);
    opt.palette.setColor(QPalette::HighlightedText, look.text);
    opt.font.setStrikeOut(look.strikeOut);

    if (look.kindBar) {
        const int width = kindBarWidth(opt.rect.height());
        const QRect bar(opt.rect.left(), opt.rect.top(), width, opt.rect.height());
        painter->fillRect(bar, look.barFill);
        painter->setPen(look.barOutline);
        painter->drawRect(bar.adjusted(0, 0, -1, -1));
        // The cell content starts 3 pixels right of the bar. For example, with a rect at left 0
        // and a bar 6 wide, bar.right() is 5 and the text starts at 8.
        opt.rect.setLeft(bar.right() + 3);
    }
    // The lists mark a row with a note by a pencil character in the note column.
    if (index.column() == m_noteColumn || opt.text == u"\u270E"_s) {
        if (!opt.text.trimmed().isEmpty()) {
            const QImage note = notePicture();
            const QRect target(QPoint(0, 0), note.size());
            painter->drawImage(target.translated(opt.rect.center() - target.center()), note);
        }
        return;
    }
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

} // namespace brivane::themes::widgets
