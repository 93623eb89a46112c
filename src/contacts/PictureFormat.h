#pragma once

#include <QByteArray>
#include <QString>

namespace brivane::contacts {

// What the first bytes of a contact's photo say it is; empty texts for a
// format a vCard does not carry.
struct PictureFormat
{
    QString mediaType; // "image/jpeg"
    QString extension; // "jpg"
};

PictureFormat pictureFormat(const QByteArray& bytes);

} // namespace brivane::contacts
