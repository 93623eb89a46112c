/*
 * Supplies the built-in theme: button images from the :/themes/art/ resources, each widened with a
 * greyed disabled copy, plus a note picture and a drawn preview of the window in the theme's
 * section colours. artFor maps each role of ButtonPictures::roles to an art file name.
 * builtinButtonPictures loads each distinct file once and shares it among the roles that use it.
 * Results are built on first use and kept in function statics.
 */
#include "themes/BuiltinArt.h"

#include "platform/ColorText.h"

#include <QHash>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace brivane::themes {

namespace {

// The art file of each role; roles not named take the art of their command.
QString artFor(const QString& role)
{
    static const QHash<QString, QString> special = {
        {u"today.hint"_s, u"help_hint"_s},
        {u"today.chk"_s, u"chk"_s},
        {u"todo.chk"_s, u"chk"_s},
        {u"today.add"_s, u"add"_s},
        {u"contact.add"_s, u"contact_add"_s},
        {u"note.add"_s, u"note_add"_s},
        {u"todo.add"_s, u"todo_add"_s},
        {u"todo.del"_s, u"todo_del"_s},
        {u"option.manual"_s, u"help_manual"_s},
        {u"option.web"_s, u"help_web"_s},
        {u"option.fb"_s, u"fb"_s},
        {u"option.piggy"_s, u"piggy"_s},
        {u"option.keyopen"_s, u"key"_s},
        {u"option.keyclose"_s, u"key"_s},
    };
    if (special.contains(role))
        return special.value(role);
    // The role is split at its first dot: for bar.kill the section is bar and the command is kill,
    // which gives bo_kill.
    const QString section = role.section(QLatin1Char('.'), 0, 0);
    const QString command = role.section(QLatin1Char('.'), 1);
    if (section == QLatin1String("bar"))
        return u"bo_"_s + command;
    if (command == QLatin1String("hint"))
        return u"help_hint"_s;
    // A prefixed file is used only when it is in the owned list. today.back becomes date_back,
    // while contact.del gives contact_del, which is not listed, so it falls back to del.
    if (section == QLatin1String("today") || section == QLatin1String("contact") || section == QLatin1String("note")) {
        const QString own = section == QLatin1String("today") ? QString(u"date_"_s + command)
                                                                : QString(section + QLatin1Char('_') + command);
        static const QStringList owned = {
            u"date_origin"_s,  u"date_back"_s,      u"date_next"_s,
            u"date_today"_s,   u"date_cal"_s,       u"contact_email"_s,
            u"contact_phone"_s, u"contact_web"_s,   u"contact_map"_s,
            u"note_hidelist"_s, u"note_save"_s,     u"note_breakline"_s,
            u"note_format"_s,  u"note_restore"_s,   u"note_find"_s};
        if (owned.contains(own))
            return own;
    }
    return command;
}

QImage loadArt(const QString& name)
{
    QImage image(u":/themes/art/"_s + name + u".png"_s);
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QImage withDisabledHalf(const QImage& glyph)
{
    // Twice as wide as the glyph: the original on the left half, the disabled copy on the right.
    QImage both(glyph.width() * 2, glyph.height(), QImage::Format_ARGB32);
    both.fill(Qt::transparent);
    QImage grey = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Each grey level is lifted into 128..255 and three fifths of the alpha is kept; an
            // opaque black pixel becomes grey 128 at alpha 153.
            const int level = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(level, level, level, qAlpha(line[x]) * 3 / 5);
        }
    }
    QPainter painter(&both);
    painter.drawImage(0, 0, glyph);
    painter.drawImage(glyph.width(), 0, grey);
    return both;
}

ButtonPictures builtinButtonPictures()
{
    static const ButtonPictures pictures = [] {
        ButtonPictures result;
        QHash<QString, QImage> made;
        for (const QString& role : ButtonPictures::roles()) {
            const QString art = artFor(role);
            if (!made.contains(art))
                made.insert(art, withDisabledHalf(loadArt(art)));
            result.setPicture(role, made.value(art));
        }
        return result;
    }();
    return pictures;
}

QImage notePicture()
{
    static const QImage note = loadArt(u"note"_s);
    return note;
}

QImage builtinPreview(const QStringList& sectionColors)
{
    QImage preview(372, 255, QImage::Format_RGB32);
    preview.fill(QColor(0xF4, 0xF4, 0xF4));
    QPainter painter(&preview);
    // Colour 4 paints the header bar and the frame. Each colorFromText call gets its own fallback
    // colour: light grey here, grey for tabs and stripes.
    const QColor today = platform::colorFromText(sectionColors.value(4), Qt::lightGray);
    painter.fillRect(0, 0, 372, 26, today);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 372, 26), Qt::AlignCenter, u"Brivane Organizer"_s);
    // Nine tabs of 372/9 = 41 px, each drawn 1 px in from both sides, take colours 0 to 8; the row
    // markers below cycle through colours 0 to 3.
    const int tabWidth = 372 / 9;
    for (int i = 0; i < 9; ++i)
        painter.fillRect(i * tabWidth + 1, 30, tabWidth - 2, 18, platform::colorFromText(sectionColors.value(i), Qt::gray));
    painter.setPen(QPen(today, 4));
    painter.drawRect(4, 52, 364, 199);
    for (int row = 0; row < 8; ++row) {
        const QColor stripe = row % 2 ? Qt::white : QColor(0xF4, 0xF4, 0xF4);
        painter.fillRect(16, 92 + row * 18, 340, 18, stripe);
        painter.fillRect(16, 92 + row * 18, 8, 18, platform::colorFromText(sectionColors.value(row % 4), Qt::gray));
    }
    painter.fillRect(16, 72, 340, 20, today);
    return preview;
}

} // namespace brivane::themes
