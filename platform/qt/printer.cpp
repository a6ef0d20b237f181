/*
 * Paints laid-out pages onto one QPrinter that is made on first use and then kept: the default
 * printer when there is one, else a PDF file. Page reports the sheet in twips, Prepare gives the
 * print dialog a fresh PDF name before it opens, and Print settles the output file, paints each
 * page and, for a PDF the user did not name, calls the notice. chosen_ and proposed_ link these
 * steps: Chosen, after a confirmed dialog, lets Print keep the file the dialog names, and Print
 * clears chosen_ again after each PDF.
 */
#include "platform/qt/printer.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "platform/core/error.h"
#include "platform/forms/form.h"
#include "platform/qt/convert.h"
#include "platform/qt/paint.h"

namespace qtui {

namespace {

// 1440 twips and 72 points make an inch, so 20 twips per point; a 612-point-wide page becomes
// 12240 twips.
constexpr double kTwipsPerPoint = 20.0;

// The box is non-modal, parented to the active window and deleted by Qt when closed, so nothing
// here holds or waits for it. noPrinter picks the first line, and an empty App title gives the box
// the title "Print".
void ShowPdfNotice(const std::string& path, bool noPrinter) {
    const QString why = noPrinter ? QStringLiteral("No printer is set up, so the document was saved as a PDF file:")
                                  : QStringLiteral("The document was saved as a PDF file:");
    auto* box = new QMessageBox(QMessageBox::Information, ToQ(forms::App().Title().empty() ? "Print" : forms::App().Title()),
                                why + QStringLiteral("\n\n") + QString::fromStdString(path),
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace

// The default notice reads noPrinter_ when it runs, not when it is made, so it sees what Device
// found by then.
QtPrinter::QtPrinter() : notice_([this](const std::string& path) { ShowPdfNotice(path, noPrinter_); }) {}

QtPrinter::~QtPrinter() = default;

// The printer is made once and returned on every later call, so what the print dialog sets on it
// stays for the next job. The default printer is looked up only here, so noPrinter_ is settled the
// first time any method needs the device.
QPrinter& QtPrinter::Device() {
    if (printer_) return *printer_;
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    noPrinter_ = info.isNull();
    if (noPrinter_) {
        // No printer: a PDF with the quarter-inch margins the old printers had.
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    } else {
        printer_->setPrinterName(info.printerName());
    }
    return *printer_;
}

services::PageSetup QtPrinter::Page() const {
    // Device may still have to create the printer, hence the const_cast. Both rectangles are read
    // in points and scaled to twips; the printable size is the paint rectangle, which leaves out
    // the margins.
    QPageLayout layout = const_cast<QtPrinter*>(this)->Device().pageLayout();
    QRectF full = layout.fullRect(QPageLayout::Point);
    QRectF paint = layout.paintRect(QPageLayout::Point);
    services::PageSetup s;
    s.width = full.width() * kTwipsPerPoint;
    s.height = full.height() * kTwipsPerPoint;
    s.printableWidth = paint.width() * kTwipsPerPoint;
    s.printableHeight = paint.height() * kTwipsPerPoint;
    return s;
}

void QtPrinter::Prepare() {
    QPrinter& p = Device();
    p.setDocName(ToQ(forms::App().Title()));
    // A file from a confirmed dialog is kept; otherwise, or when the dialog left no name, a new
    // one is proposed and kept in proposed_, so Print can tell whether the user changed it.
    if (!chosen_ || p.outputFileName().isEmpty()) {
        proposed_ = NextPdfPath();
        p.setOutputFileName(QString::fromStdString(proposed_));
    }
}

// An empty pdfFolder_ falls back to Documents, then to home; mkpath makes the folder when it is
// missing. Slashes, backslashes and colons in the title become hyphens so the title stays a single
// file name, followed by a space and the time stamp.
std::string QtPrinter::NextPdfPath() const {
    QString folder = QString::fromStdString(pdfFolder_);
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    }
    QDir().mkpath(folder);
    QString title = ToQ(forms::App().Title().empty() ? std::string("Printout") : forms::App().Title());
    for (QChar& c : title)
        if (c == QChar('/') || c == QChar('\\') || c == QChar(':')) c = QChar('-');
    QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString base = QDir(folder).filePath(title + QChar(' ') + stamp);
    QString path = base + QStringLiteral(".pdf");
    // Counts up from 2 until a name is free: base.pdf, then base (2).pdf, base (3).pdf and so on.
    for (int n = 2; QFileInfo::exists(path); ++n) path = base + QStringLiteral(" (%1).pdf").arg(n);
    return path.toStdString();
}

void QtPrinter::Print(const services::PrintedDocument& document) {
    QPrinter& p = Device();
    bool toPdf = p.outputFormat() == QPrinter::PdfFormat;
    bool userFile = false;
    std::string pdf;
    // Only PDF output needs a file name; a real printer keeps what it has.
    if (toPdf) {
        // A file the user picked in the print dialog, else a fresh one in the PDF folder.
        QFileInfo picked(p.outputFileName());
        // A folder, whether one that exists or a name ending in a slash, is not taken as the file,
        // and neither is anything from an unconfirmed dialog; those cases get a fresh name from
        // NextPdfPath.
        bool usable = chosen_ && !p.outputFileName().isEmpty() && !picked.isDir() && !p.outputFileName().endsWith(QChar('/'));
        // The name the dialog proposed and the user let stand is ours: the user is told it.
        userFile = usable && p.outputFileName().toStdString() != proposed_;
        pdf = usable ? p.outputFileName().toStdString() : NextPdfPath();
        p.setOutputFileName(QString::fromStdString(pdf));
    }
    // Zero or a negative count of copies prints one.
    p.setCopyCount(std::max(1, document.copies));
    p.setDocName(ToQ(forms::App().Title()));
    QPainter painter;
    // A job that fails half-way is cancelled rather than sent, and a half-written PDF removed.
    // A file that could not be opened is left alone.
    bool begun = false;
    // Ends with a throw of error 482, so each call to it below leaves Print at once.
    auto abandon = [&] {
        p.abort();
        if (painter.isActive()) painter.end();
        if (toPdf && begun) QFile::remove(QString::fromStdString(pdf));
        throw vb::Error(482, "Printer error");
    };
    begun = painter.begin(&p);
    if (!begun) abandon();
    // dpi/1440 scales twips and dpi/96 scales 96-per-inch pixels to device dots; at 1200 dpi these
    // are about 0.833 and 12.5.
    const double dpi = p.resolution();
    PaintTarget target{dpi / 1440.0, dpi / 96.0, true};
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        // The first page is already open after begin, so newPage comes only between pages; a
        // document with no pages still begins and ends a job.
        if (i > 0 && !p.newPage()) abandon();
        PaintOps(painter, document.pages[i].ops, target);
    }
    if (!painter.end()) abandon();
    // The PDF is recorded, and the notice called, only after end succeeded; a file the user named
    // is not announced.
    if (toPdf) {
        lastPdf_ = pdf;
        chosen_ = false;  // the next document gets a file of its own
        if (!userFile && notice_) notice_(pdf);
    }
}

}  // namespace qtui
