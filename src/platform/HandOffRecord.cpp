/*
 * Encodes and decodes the messages one instance sends another. A message is a header of three
 * little-endian 32-bit words (message number, tag, data byte count) followed by the data; an
 * answer is a single word. Arguments travel as UTF-8 strings, each ended by a NUL, with one more
 * NUL closing the list. readMessage works on a growing receive buffer. Message::consumed tells how
 * many bytes one complete message took, so the caller can drop them and read the next.
 */
#include "platform/HandOffRecord.h"

#include <QtEndian>

using namespace Qt::StringLiterals;

namespace brivane::platform::handoff {

namespace {

constexpr qsizetype kWord = 4;
constexpr qsizetype kHeader = 3 * kWord;

void appendWord(QByteArray& bytes, quint32 value)
{
    char word[kWord];
    qToLittleEndian(value, word);
    bytes.append(word, kWord);
}

quint32 wordAt(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

} // namespace

QString invalidRecordText()
{
    return u"Invalid data structure passed in WM_COPYDATA"_s;
}

QByteArray argumentData(const QStringList& arguments)
{
    QByteArray data;
    for (const QString& argument : arguments) {
        data.append(argument.toUtf8());
        data.append('\0');
    }
    // The extra NUL closes the list: {"a", "bc"} gives "a\0bc\0\0", 6 bytes.
    data.append('\0');
    return data;
}

QStringList argumentsFromData(const QByteArray& data)
{
    QStringList arguments;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\0', start);
        if (end < 0)
            end = data.size();
        // An empty piece is the closing NUL, so reading stops there. A last piece with no NUL
        // after it is taken up to the end of the data.
        if (end == start)
            break;
        arguments << QString::fromUtf8(data.constData() + start, end - start);
        start = end + 1;
    }
    return arguments;
}

QByteArray copyDataMessage(const QStringList& arguments, quint32 tag)
{
    const QByteArray data = argumentData(arguments);
    QByteArray bytes;
    appendWord(bytes, kCopyDataMessage);
    appendWord(bytes, tag);
    appendWord(bytes, quint32(data.size()));
    bytes.append(data);
    return bytes;
}

QByteArray activationMessage()
{
    QByteArray bytes;
    appendWord(bytes, kActivationMessage);
    // An activation carries no tag and no data, so both of its other words are zero.
    appendWord(bytes, 0);
    appendWord(bytes, 0);
    return bytes;
}

QByteArray answerBytes(qint32 answer)
{
    QByteArray bytes;
    appendWord(bytes, quint32(answer));
    return bytes;
}

qint32 answerFromBytes(const QByteArray& fourBytes)
{
    // Fewer than four bytes count as a refusal.
    return fourBytes.size() < kWord ? kRefused : qint32(wordAt(fourBytes, 0));
}

Message readMessage(const QByteArray& buffer)
{
    Message message;
    if (buffer.size() < kWord)
        return message;
    message.number = wordAt(buffer, 0);
    if (message.number != kCopyDataMessage && message.number != kActivationMessage) {
        message.status = Message::Status::Unknown;
        return message;
    }
    // Until the header, and later the data, is complete, the message keeps its default status and
    // consumed value, so the caller waits for more bytes.
    if (buffer.size() < kHeader)
        return message;
    if (message.number == kActivationMessage) {
        message.status = Message::Status::Complete;
        message.consumed = kHeader;
        return message;
    }
    const quint32 tag = wordAt(buffer, kWord);
    const quint32 count = wordAt(buffer, 2 * kWord);
    // The count is checked before the data is awaited, so an oversized message is known from its
    // header alone.
    if (count > kMaxDataBytes) {
        message.status = Message::Status::Oversized;
        return message;
    }
    if (buffer.size() < kHeader + qsizetype(count))
        return message;
    const QByteArray data = buffer.mid(kHeader, count);
    message.status = Message::Status::Complete;
    message.consumed = kHeader + count;
    // A message with the wrong tag, or with data not ending in NUL, is still complete and
    // consumed, but its arguments stay empty.
    message.validRecord = tag == kTag && data.endsWith('\0');
    if (message.validRecord)
        message.arguments = argumentsFromData(data);
    return message;
}

} // namespace brivane::platform::handoff
