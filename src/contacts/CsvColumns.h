#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>

namespace brivane::contacts {

// The eleven contact fields the CSV files carry, in the column order of the
// complete layout (which is also the order of the import's association lists).
enum class CsvField { Name, Company, Phone, Mobile, Skype, Fax, Email, Web, Address, Note, Group };
inline constexpr int kCsvFieldCount = 11;

// The texts of one contact, indexed by CsvField; a null column is an empty text.
using CsvValues = std::array<QString, kCsvFieldCount>;

inline QString& valueOf(CsvValues& values, CsvField field)
{
    return values[static_cast<std::size_t>(field)];
}
inline const QString& valueOf(const CsvValues& values, CsvField field)
{
    return values[static_cast<std::size_t>(field)];
}

enum class CsvLayout {
    Complete, // one column per field
    Chopped,  // name and the five multi-value fields split into three columns each
};

// The columns of the contacts' CSV files: the export writes them, the import
// recognises a file of ours by them and maps them back to the archive.
class CsvColumns
{
public:
    static constexpr QChar kSeparator = u';';

    // The BRcon63 column of a field ("ragsoc", "company", ...).
    static QString column(CsvField field);
    // The header line's names, in column order.
    static QStringList header(CsvLayout layout);
    // Every contact's key, then its fields in CsvField order.
    static QString contactsStatement();
};

} // namespace brivane::contacts
