/*
 * Recognises a photo's format from its leading bytes. It returns the media type and file extension
 * for JPEG, PNG, GIF or BMP, and empty texts otherwise. The first signature that matches decides.
 */
#include "contacts/PictureFormat.h"

using namespace Qt::StringLiterals;

namespace brivane::contacts {

PictureFormat pictureFormat(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return {u"image/jpeg"_s, u"jpg"_s};
    if (bytes.startsWith("\x89PNG"))
        return {u"image/png"_s, u"png"_s};
    if (bytes.startsWith("GIF8"))
        return {u"image/gif"_s, u"gif"_s};
    if (bytes.startsWith("BM"))
        return {u"image/bmp"_s, u"bmp"_s};
    return {};
}

} // namespace brivane::contacts
