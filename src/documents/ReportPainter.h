#pragma once

#include "documents/ReportLayout.h"
#include "platform/PrintedPages.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace brivane::documents {

// Lays the report out for the device's page and draws every page on it,
// starting new pages on the device. The device's paper is set to A4 in the
// report's orientation first unless `keepPaper` (a printer the user set up).
bool paintReport(const ReportData& data, QPagedPaintDevice& device, const platform::PageProgress& progress = {},
                 bool keepPaper = false);

// Draws one laid-out page with `painter` in report pixels.
void paintPage(QPainter& painter, const ReportPage& page);

platform::Printable reportPrintable(const ReportData& data, const QString& name);
// As a PDF file, written whole or not at all; `error` names the file and
// the reason.
bool writeReportPdf(const ReportData& data, const QString& path, QString* error = nullptr);

} // namespace brivane::documents
