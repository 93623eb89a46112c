/*
 * Builds the title bar look from a theme folder's bar pictures, and measures the bar height and
 * the opaque part of a picture.
 */
#include "themes/TitleBarLook.h"

#include <algorithm>

#include "themes/PictureFile.h"

#include <QDir>

namespace brivane::themes {

int TitleBarLook::height() const
{
    const int picture = middle.picture.isNull() ? 0 : middle.picture.height();
    // Pictures up to 30 pixels high keep the bar at 30, while taller ones add 4, so a 40-pixel
    // middle picture gives 44.
    return picture < 31 ? 30 : picture + 4;
}

QRect opaqueBounds(const QImage& picture)
{
    // A picture without alpha is opaque throughout. Otherwise the result bounds every pixel with
    // non-zero alpha, and a fully transparent picture gives a null rectangle.
    if (!picture.hasAlphaChannel())
        return picture.rect();
    // Converting to ARGB32 lets each scan line be read as QRgb values.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width();
    int right = -1;
    int top = argb.height();
    int bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

TitleBarLook readTitleBar(const QString& folder)
{
    TitleBarLook look;
    const QDir dir(folder);
    const auto put = [&dir](const char* file, TitleBarLook::Area& area, bool stretched) {
        const QImage image = loadThemePicture(dir.filePath(QLatin1String(file)));
        if (image.isNull())
            return false;
        area.picture = image;
        area.stretched = stretched;
        return true;
    };
    // Plain pictures are loaded first and the _s variants after, so a stretched picture replaces a
    // plain one and sets stretched.
    put("barra_mid.bmp", look.middle, false);
    put("barra_dx.bmp", look.right, false);
    put("barra_sx.bmp", look.left, false);
    put("barra_dx_s.bmp", look.right, true);
    put("barra_sx_s.bmp", look.left, true);
    put("barra_mid_s.bmp", look.middle, true);
    // barra_mid_f and barra_mid_x both replace the middle picture and keep its stretched flag.
    // barra_mid_f hides the title and barra_mid_x hides the sides; if both exist, the middle shows
    // barra_mid_x.
    if (put("barra_mid_f.bmp", look.middle, look.middle.stretched))
        look.titleShown = false;
    look.sidesShown = !put("barra_mid_x.bmp", look.middle, look.middle.stretched);
    return look;
}

} // namespace brivane::themes
