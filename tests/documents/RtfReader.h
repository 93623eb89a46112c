/*
 * Parses RTF bytes into paragraphs for test comparisons. readRtf walks the bytes once while
 * tracking brace depth. Control words set the flags of the paragraph being built, and \par appends
 * a copy and then clears only its text. Bold, italic and centring therefore carry into the next
 * paragraph until \plain or \pard resets them, and text after the last \par is never returned.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A reader of the little RTF the documents use, for tests: the paragraphs
// with their text (Unicode escapes decoded) and whether they are bold,
// italic, centred.
struct RtfParagraph
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool centred = false;
    // The defaulted equality compares all four fields, so comparing lists of paragraphs checks the
    // formatting as well as the text.
    friend bool operator==(const RtfParagraph&, const RtfParagraph&) = default;
};

// A Windows-1252 byte as a character.
inline QChar fromWindows1252(uchar byte)
{
    static const ushort high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    // Bytes 0x80 to 0x9F are looked up in the table; any other byte becomes the character with the
    // same code.
    return QChar(byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : ushort(byte));
}

// `ignoringUnicode` reads as the older readers do that skip \u and keep
// the byte that follows it.
inline QList<RtfParagraph> readRtf(const QByteArray& rtf, bool ignoringUnicode = false)
{
    QList<RtfParagraph> paragraphs;
    RtfParagraph current;
    int depth = 0;
    // Holds the depth at which \fonttbl appeared. The closing brace at that depth ends the skip,
    // and -1 means outside the font table.
    int skipDepth = -1; // inside the font table
    int i = 0;
    auto inBody = [&] { return skipDepth < 0; };
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            ++i;
            continue;
        }
        if (c == '}') {
            if (depth == skipDepth)
                skipDepth = -1;
            --depth;
            ++i;
            continue;
        }
        if (c == '\\') {
            ++i;
            // Needs the quote and two hex digits. \'e9 gives byte 0xE9, which fromWindows1252
            // turns into U+00E9.
            if (i + 2 < rtf.size() && rtf[i] == '\'') {
                if (inBody())
                    current.text += fromWindows1252(uchar(rtf.mid(i + 1, 2).toUInt(nullptr, 16)));
                i += 3;
                continue;
            }
            if (i < rtf.size() && (rtf[i] == '\\' || rtf[i] == '{' || rtf[i] == '}')) {
                if (inBody())
                    current.text += QLatin1Char(rtf[i]);
                ++i;
                continue;
            }
            // A control word is letters, then an optional signed number, then at most one space,
            // which is consumed as its delimiter.
            QByteArray word;
            while (i < rtf.size() && std::isalpha(uchar(rtf[i])))
                word += rtf[i++];
            QByteArray number;
            while (i < rtf.size() && (rtf[i] == '-' || std::isdigit(uchar(rtf[i]))))
                number += rtf[i++];
            if (i < rtf.size() && rtf[i] == ' ')
                ++i;
            if (word == "fonttbl")
                skipDepth = depth;
            else if (word == "pard")
                current.centred = false;
            else if (word == "qc")
                current.centred = true;
            else if (word == "plain")
                current.bold = current.italic = false;
            else if (word == "b")
                current.bold = number != "0";
            else if (word == "i")
                current.italic = number != "0";
            else if (word == "tab")
                current.text += QLatin1Char('\t');
            else if (word == "u" && !ignoringUnicode) {
                current.text += QChar(ushort(number.toShort()));
                // The one fallback character: a byte "\'hh" or a plain one.
                i += i + 1 < rtf.size() && rtf[i] == '\\' && rtf[i + 1] == '\'' ? 4 : 1;
            } else if (word == "par") {
                paragraphs << current;
                current.text.clear();
            }
            continue;
        }
        // Plain bytes count only at depth 1 and outside the font table; CR and LF are dropped.
        if (c != '\n' && c != '\r' && inBody() && depth == 1)
            current.text += QLatin1Char(c);
        ++i;
    }
    return paragraphs;
}
