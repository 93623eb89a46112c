/*
 * Turns file bytes into note text in two ways: a one-shot decode for bytes already in memory, and
 * a loader that reads a file in chunks so a caller can report progress. The loader is driven by
 * start and then readChunk until its state leaves Reading. Each chunk that is not UTF-16 is
 * screened for text as it arrives, but the whole buffer is decoded only once the end is reached.
 * Decoded text goes through withCrLf before it is handed back.
 */
#include "notes/TextImport.h"

#include "platform/TextFileReader.h"
#include "notes/NoteText.h"

#include <QFileInfo>

namespace brivane::notes {

QString decodeText(const QByteArray& bytes)
{
    const platform::TextFileReader::Result result = platform::TextFileReader::decode(bytes, QString());
    // A failed decode gives an empty QString rather than an error.
    return result.ok() ? withCrLf(result.text) : QString();
}

QString importTitle(const QString& path)
{
    return QFileInfo(path).fileName();
}

TextFileLoader::TextFileLoader(const QString& path) : m_file(path) {}

TextFileLoader::State TextFileLoader::start()
{
    m_bytes.clear();
    m_text.clear();
    // Clearing the buffers and counter first lets start be called again on the same loader.
    m_read = 0;
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_state = State::NotText;
        return m_state;
    }
    m_size = m_file.size();
    m_bytes.reserve(m_size);
    m_state = State::Reading;
    return m_state;
}

TextFileLoader::State TextFileLoader::readChunk()
{
    if (m_state != State::Reading)
        return m_state;
    const QByteArray piece = m_file.read(kChunkSize);
    // The UTF-16 mark is looked for only in the first chunk, while the buffer is still empty.
    if (m_bytes.isEmpty())
        m_utf16 = platform::TextFileReader::hasUtf16Mark(piece);
    // UTF-16 holds zero bytes: its text is tested once decoded.
    if (m_file.error() != QFileDevice::NoError || (!m_utf16 && !platform::TextFileReader::mayBeText(piece))) {
        m_bytes.clear();
        m_file.close();
        m_state = State::NotText;
        return m_state;
    }
    m_bytes.append(piece);
    m_read += piece.size();
    // An empty read or the end of the file ends reading; only then is the whole buffer decoded at
    // once.
    if (piece.isEmpty() || m_file.atEnd()) {
        m_file.close();
        const platform::TextFileReader::Result decoded = platform::TextFileReader::decode(m_bytes, m_file.fileName());
        m_bytes.clear();
        if (!decoded.ok()) {
            m_state = State::NotText;
            return m_state;
        }
        m_text = withCrLf(decoded.text);
        m_state = State::Done;
    }
    return m_state;
}

TextFileLoader::State TextFileLoader::readAll(const QString& path, QString* text)
{
    TextFileLoader reader(path);
    State state = reader.start();
    while (state == State::Reading)
        state = reader.readChunk();
    // The text is copied out only on Done and only through a non-null pointer.
    if (state == State::Done && text)
        *text = reader.text();
    return state;
}

} // namespace brivane::notes
