/*
 * Shows local HTML help pages in a text browser inside a main window, with Contents, Back, Forward
 * and Search on a toolbar and a dockable search panel. ShowPage must run first: it records the
 * page's folder, which Search scans, and any index.html beside the page, which Contents opens.
 * Search fills the result list and resultPages_ in step, so a row number in one picks the file in
 * the other, and ShowResult opens that file. Present places the window beside the active window
 * the first time it shows, and BelongTo ties it to any open modal window so that window does not
 * block it.
 */
#include "platform/qt/help.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/forms/form.h"
#include "platform/qt/accessible_said.h"
#include "platform/qt/convert.h"

namespace qtui {

namespace {

// The preferred client size; Place shrinks it to fit the screen.
const QSize kSize(760, 520);

// Tab and Shift+Tab go from link to link within the page, selecting each: the link reached is
// said, as a reader does not hear a selection move within the page.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    bool focusNextPrevChild(bool next) override {
        // When there is no further link, the base moves the focus out of the browser and nothing
        // is said.
        if (!QTextBrowser::focusNextPrevChild(next)) return false;
        QTextCursor at = textCursor();
        const QString text = at.selectedText();
        at.setPosition(at.selectionEnd());  // the format of the link's last letter, whichever way Tab went
        if (!text.isEmpty() && at.charFormat().isAnchor()) Announce(this, text + QStringLiteral(" link"));
        return true;
    }
};

}  // namespace

HelpWindow::HelpWindow()
    : browser_(new HelpBrowser(this)),
      searchPanel_(new QDockWidget(QStringLiteral("Search"), this)),
      searchBox_(new QLineEdit),
      results_(new QListWidget) {
    // Closing, by Escape too, only hides the window, so the page and its history remain for the
    // next Present.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCentralWidget(browser_);
    browser_->setOpenExternalLinks(true);  // web addresses go to the browser
    browser_->document()->setDocumentMargin(12);
    QToolBar* bar = addToolBar(QStringLiteral("Help"));
    bar->setMovable(false);
    QAction* contents = bar->addAction(QStringLiteral("&Contents"));
    QAction* back = bar->addAction(QStringLiteral("&Back"));
    QAction* forward = bar->addAction(QStringLiteral("&Forward"));
    // They stay greyed until the browser reports history (the two connections below).
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QAction::triggered, this, [this] {
        if (!contents_.isEmpty()) browser_->setSource(QUrl::fromLocalFile(contents_));
    });
    QAction* search = bar->addAction(QStringLiteral("&Search"));
    connect(search, &QAction::triggered, this, &HelpWindow::StartSearch);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        QString title = browser_->documentTitle();
        std::string app = forms::App().Title();
        // Page title first, else the app title plus " Help", else "Help"; an untitled page in an
        // app titled "Ledger" gives "Ledger Help".
        setWindowTitle(title.isEmpty() ? ToQ(app.empty() ? std::string("Help") : app + " Help") : title);
    });

    // The search panel: words to look for, and the topics that hold them all.
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    auto* prompt = new QLabel(QStringLiteral("Type the &words to find, then press Enter:"));
    prompt->setBuddy(searchBox_);
    searchBox_->setClearButtonEnabled(true);
    layout->addWidget(prompt);
    layout->addWidget(searchBox_);
    layout->addWidget(results_);
    searchPanel_->setWidget(panel);
    searchPanel_->setFeatures(QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::LeftDockWidgetArea, searchPanel_);
    searchPanel_->hide();
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] {
        Search(searchBox_->text());
        // With no match the list holds only the placeholder row, and ShowResult(0) returns at once
        // because resultPages_ is empty.
        if (results_->count() > 0) {
            results_->setCurrentRow(0);
            ShowResult(0);
        }
    });
    connect(results_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { ShowResult(results_->row(item)); });
    // Clicks are handled as well as activation because some styles activate only on a double
    // click; a click may then load the same page twice.
    connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ShowResult(results_->row(item)); });
    // Escape closes it, as it closes a dialog; the search box and the page leave that key alone.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    resize(kSize);
}

void HelpWindow::StartSearch() {
    searchPanel_->show();
    searchBox_->setFocus();
    // Selecting the old words lets new typing replace them.
    searchBox_->selectAll();
}

// Lists every .htm or .html file in folder_ whose text holds each word, as a case-insensitive
// substring, in file-name order: "print page" matches a page with "Printing" and "pages". Returns
// their titles; with no words or no folder it clears both lists, adds no placeholder and returns
// nothing.
std::vector<std::string> HelpWindow::Search(const QString& text) {
    results_->clear();
    resultPages_.clear();
    const QStringList words = text.simplified().split(QChar(' '), Qt::SkipEmptyParts);
    std::vector<std::string> titles;
    if (words.isEmpty() || folder_.isEmpty()) return titles;
    const QDir dir(folder_);
    for (const QString& name : dir.entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        // An unreadable file is skipped rather than ending the search.
        if (!f.open(QIODevice::ReadOnly)) continue;
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(f.readAll()));
        const QString plain = doc.toPlainText();
        bool all = true;
        for (const QString& w : words) all = all && plain.contains(w, Qt::CaseInsensitive);
        if (!all) continue;
        QString title = doc.metaInformation(QTextDocument::DocumentTitle);
        // Untitled pages fall back to the file name without its last suffix, so "setup.page.html"
        // lists as "setup.page".
        if (title.isEmpty()) title = QFileInfo(name).completeBaseName();
        results_->addItem(title);
        // Kept index for index with the list's rows; the placeholder row never gets an entry.
        resultPages_ << dir.filePath(name);
        titles.push_back(FromQ(title));
    }
    if (results_->count() == 0) results_->addItem(QStringLiteral("(no topic holds these words)"));
    return titles;
}

void HelpWindow::ShowResult(int row) {
    // Guards the placeholder row and rows left from an earlier search.
    if (row < 0 || row >= resultPages_.size()) return;
    browser_->setSource(QUrl::fromLocalFile(resultPages_[row]));
    // The first word found is selected in the page.
    const QStringList words = searchBox_->text().simplified().split(QChar(' '), Qt::SkipEmptyParts);
    // After the new source loads, find starts at the top of the page, so the first occurrence is
    // selected and scrolled into view.
    if (!words.isEmpty()) browser_->find(words.first());
}

void HelpWindow::ShowPage(const std::string& path) {
    QFileInfo page(QString::fromStdString(path));
    QString index = page.dir().filePath(QStringLiteral("index.html"));
    // When there is no index.html the path is left empty, which turns the Contents button into a
    // no-op.
    contents_ = QFileInfo::exists(index) ? index : QString();
    folder_ = page.absolutePath();
    // Links and images are resolved relative to the page's folder.
    browser_->setSearchPaths({page.absolutePath()});
    browser_->setSource(QUrl::fromLocalFile(page.absoluteFilePath()));
}

void HelpWindow::ShowMissing(long contextId) {
    // Clearing the source makes CurrentPage return an empty string while the message shows.
    browser_->setSource(QUrl());
    QString what = contextId >= 0 ? QStringLiteral("The help topic %1 is not available.").arg(contextId)
                                  : QStringLiteral("The help contents are not available.");
    browser_->setPlainText(what);
    // Set last so that it overrides any title the sourceChanged handler gave.
    setWindowTitle(QStringLiteral("Help"));
}

void HelpWindow::Present() {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* from = modal ? modal : QApplication::activeWindow();
    // Only a hidden window is placed, so one the user has moved stays where it is; with help
    // itself active, it centres on the primary screen.
    if (!isVisible()) Place(from == this ? nullptr : from);
    BelongTo(modal);
    show();
    raise();
    activateWindow();
}

// A window a modal one owns is not blocked by it; once that one hides, help stands on its own.
void HelpWindow::BelongTo(QWidget* owner) {
    // Forces the native window to exist, so windowHandle is not null before the first show.
    winId();  // the native window, to name its owner
    QWindow* window = windowHandle();
    QWindow* parent = owner ? owner->windowHandle() : nullptr;
    // An unchanged owner keeps its existing visibleChanged connection.
    if (!window || window->transientParent() == parent) return;
    QObject::disconnect(ownerHides_);
    window->setTransientParent(parent);
    if (!parent) return;
    ownerHides_ = connect(parent, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible) BelongTo(nullptr);
    });
}

// The window's frame is guessed from the asking window's frame: area minus frame, but at least
// 200×150, bounds the size. With a 1366×728 area and a 1,30,1,1 frame, the room is 1364×697, so
// 760×520 fits and the framed rectangle is 762×551.
void HelpWindow::Place(const QWidget* from) {
    QScreen* screen = from ? from->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The frame the window manager will put round it, as it did round the window asking.
    QMargins frame;
    if (from) {
        const QRect outer = from->frameGeometry(), inner = from->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    const QSize room = area.size().shrunkBy(frame).expandedTo(QSize(200, 150));
    resize(kSize.boundedTo(room));
    QRect whole(QPoint(), size().grownBy(frame));
    whole.moveCenter(from ? from->frameGeometry().center() : area.center());
    // Keeps the framed window inside the area; one larger than the area is pinned to its left or
    // top, e.g. at -50, low 0, room 1366, size 762 gives clamp(-50, 0, 604) = 0.
    auto within = [](int at, int low, int room, int size) { return std::clamp(at, low, std::max(low, low + room - size)); };
    move(within(whole.left(), area.left(), area.width(), whole.width()),
         within(whole.top(), area.top(), area.height(), whole.height()));
}

std::string HelpWindow::CurrentPage() const {
    QUrl u = browser_->source();
    // Empty after ShowMissing or for a page that is not a local file.
    return u.isLocalFile() ? u.toLocalFile().toStdString() : std::string();
}

}  // namespace qtui
