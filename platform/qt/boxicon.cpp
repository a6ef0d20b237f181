#include "platform/qt/boxicon.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <map>

namespace qtui {

namespace {

// Draws and measures as the application's style does; its standard icons come from that style,
// asked once each.
class IconKeepingStyle : public QProxyStyle {
public:
    explicit IconKeepingStyle(const QString& name) : QProxyStyle(QStyleFactory::create(name)) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        QStyle* app = QApplication::style();
        if (option || app == this) return QProxyStyle::standardIcon(which, option, widget);
        if (from_ != app) {  // another style since: its own icons
            icons_.clear();
            from_ = app;
        }
        auto [it, fresh] = icons_.try_emplace(which);
        if (fresh) it->second = app->standardIcon(which, nullptr, widget);
        return it->second;
    }

private:
    mutable QPointer<QStyle> from_;
    mutable std::map<StandardPixmap, QIcon> icons_;
};

// One for the application, which owns it.
QStyle* Keeping() {
    static QPointer<IconKeepingStyle> style;
    if (!style) {
        style = new IconKeepingStyle(QApplication::style()->name());
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace

void KeepBoxIcons(QMessageBox& box) {
    QStyle* style = Keeping();
    box.setStyle(style);
    // The buttons are made by the box's button box, with its style.
    if (auto* buttons = box.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)) buttons->setStyle(style);
}

}  // namespace qtui
