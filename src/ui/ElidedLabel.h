#pragma once

#include <QLabel>

namespace brivane::ui {

// A one-line label that shortens its text with "…" when the text is wider
// than the room left inside its margins; text() keeps the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as drawn.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace brivane::ui
