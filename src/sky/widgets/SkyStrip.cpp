/*
 * Black strip that shows the zodiac sign, the season and a small moon picture for a given day.
 * Grey captions sit in the left column with the white bold values beside them, and the moon spans
 * both rows on the right. showZodiacAndSeason() and showMoon() update these parts independently.
 */
#include "sky/widgets/SkyStrip.h"

#include "sky/ZodiacSeason.h"
#include "sky/widgets/MoonPicture.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace brivane::sky::widgets {

namespace {

QLabel* stripLabel(const QString& text, const QColor& colour)
{
    auto* label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// A hint's lines are separated by a carriage return; the tooltip breaks on a line feed.
QString tooltipOf(const QString& hint)
{
    QString text = hint;
    // A hint of "Aries\rfrom 21 March to 20 April" shows as two lines.
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

SkyStrip::SkyStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"Panel_SegnoStagione"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    const QColor caption(0xA0, 0xA0, 0xA0);
    // This placeholder text stays until showZodiacAndSeason() fills in the day's values.
    m_sign = stripLabel(u" Zodiaco"_s, Qt::white);
    m_sign->setObjectName(u"Label_Segno"_s);
    m_season = stripLabel(u" Stagione"_s, Qt::white);
    m_season->setObjectName(u"Label_Stagione"_s);
    for (QLabel* value : {m_sign, m_season}) {
        QFont font = value->font();
        font.setBold(true);
        value->setFont(font);
    }

    m_moon = new MoonPicture;
    m_moon->setObjectName(u"Moon"_s);
    m_moon->setMoonSize(MoonSize::ms32);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 2, 4, 2);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(0);
    layout->addWidget(stripLabel(u"  Zodiac"_s, caption), 0, 0);
    layout->addWidget(m_sign, 0, 1);
    layout->addWidget(stripLabel(u"  Season"_s, caption), 1, 0);
    layout->addWidget(m_season, 1, 1);
    // The moon spans rows 0 and 1 of column 2, right-aligned and centred vertically.
    layout->addWidget(m_moon, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    // Column 1 takes the spare width, which pushes the moon to the right edge.
    layout->setColumnStretch(1, 1);
}

void SkyStrip::showZodiacAndSeason(const QDate& day)
{
    const ZodiacSeason texts = zodiacAndSeason(day);
    m_sign->setText(texts.signLabel);
    m_sign->setToolTip(tooltipOf(texts.signHint));
    m_season->setText(texts.seasonLabel);
    m_season->setToolTip(tooltipOf(texts.seasonHint));
}

void SkyStrip::showMoon(const QDateTime& moment)
{
    m_moon->setDate(moment);
}

} // namespace brivane::sky::widgets
