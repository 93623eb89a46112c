/*
 * The archive's tables with their key columns, as one list that is built on the first call and
 * then shared by reference.
 */
#include "store/ArchiveTables.h"

using namespace Qt::StringLiterals;

namespace brivane::store {

const QList<ArchiveTable>& archiveTables()
{
    static const QList<ArchiveTable> tables = {
        {u"BRcat80"_s, u"codcat"_s},  {u"BRnot80"_s, u"codnot"_s}, {u"BRtod63"_s, u"codtod"_s},
        {u"BRarc66"_s, u"codimp"_s},  {u"BRshot80"_s, u"codimp"_s}, {u"BRcon63"_s, u"codcon"_s},
        {u"BRset63"_s, QString()},    {u"BRlink26"_s, u"codlink"_s},
    };
    return tables;
}

} // namespace brivane::store
