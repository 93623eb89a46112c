#pragma once

#include <QString>

namespace brivane::platform {

// The name a save dialog returns, completed with the extension of the file
// type the user chose ("CSV files (*.csv)" adds ".csv") when the typed name
// has none. A type of every file ("*" or "*.*") adds nothing, and neither
// does a name that already has an extension.
QString withTypeExtension(const QString& path, const QString& selectedFilter);

// The first entry of a filter list ("A (*.a);;B (*.b)" gives "A (*.a)").
QString firstFilter(const QString& filters);

// The entry of a filter list whose pattern the name's extension matches
// (".txt" picks "Text (*.txt)" whatever type was chosen), or `chosen` when
// the name has no extension or none matches: the typed extension wins.
QString typeOfName(const QString& path, const QString& filters, const QString& chosen);

} // namespace brivane::platform
