/*
 * Holds the fixed name tables of the contacts' CSV files and builds the select that export and
 * import both read. kColumns is indexed by CsvField, so its order must follow the enum, and
 * kChoppedHeader must follow the column order that CsvExport::line writes.
 */
#include "contacts/CsvColumns.h"

using namespace Qt::StringLiterals;

namespace brivane::contacts {

namespace {

// Position i holds the BRcon63 column of CsvField i.
const char* const kColumns[kCsvFieldCount] = {"ragsoc", "company", "tel",       "mobile", "skype", "fax",
                                              "email",  "site",    "indirizzo", "note",   "gruppo"};

const char* const kCompleteHeader[kCsvFieldCount] = {"Name",   "Company", "Phone",   "Mobile", "Skype", "Fax",
                                                     "E-mail", "Web",     "Address", "Note",   "Group"};

// Twenty-three names: Name, Phone, Mobile, Fax, E-mail and Web take three columns each, and the
// other five fields take one.
const char* const kChoppedHeader[] = {"Name",   "Name2",  "Name3",   "Company", "Phone",   "Phone2",
                                      "Phone3", "Mobile", "Mobile2", "Mobile3", "Skype",   "Fax",
                                      "Fax2",   "Fax3",   "E-mail",  "E-mail2", "E-mail3", "Web",
                                      "Web2",   "Web3",   "Address", "Note",    "Group"};

} // namespace

QString CsvColumns::column(CsvField field)
{
    return QLatin1String(kColumns[static_cast<int>(field)]);
}

QString CsvColumns::contactsStatement()
{
    QStringList columns;
    for (const char* name : kColumns)
        columns << QLatin1String(name);
    // codcon comes first, so readers take the key at index 0 and field i at index i + 1.
    return u"SELECT codcon,"_s + columns.join(u',') + u"\nFROM BRcon63"_s;
}

QStringList CsvColumns::header(CsvLayout layout)
{
    QStringList names;
    if (layout == CsvLayout::Complete) {
        for (const char* name : kCompleteHeader)
            names << QLatin1String(name);
    } else {
        for (const char* name : kChoppedHeader)
            names << QLatin1String(name);
    }
    return names;
}

} // namespace brivane::contacts
