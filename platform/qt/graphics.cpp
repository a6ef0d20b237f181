// Peers of the graphical controls: picture boxes (painted display list), images, animations,
// lines and shapes.
#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/forms/controls.h"
#include "platform/forms/picture.h"
#include "platform/qt/accessible_controls.h"
#include "platform/qt/convert.h"
#include "platform/qt/focuslabel.h"
#include "platform/qt/kinds.h"
#include "platform/qt/paint.h"

namespace qtui {

using forms::Property;

namespace {

// Draws a picture box: the back colour inside the frame, then the picture unscaled at the inner
// corner, then the display list on top. Everything is clipped to the contents rect. Detach clears
// both pointers, so a paint that comes after the peer has gone draws only the frame.
class Canvas : public ReaderCanvas {
public:
    explicit Canvas(forms::PictureBox& picture) : picture_(&picture) {
        setMouseTracking(true);
        control = &picture;
    }
    void Detach() {
        picture_ = nullptr;
        control = nullptr;
    }

protected:
    // The fill is inset by the frame width only, not by the contents margins, so the padding ring
    // also gets the back colour. The translate makes the display list and the picture start at the
    // inner corner, so they share one origin with ToModel.
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        if (!picture_) return;
        QPainter p(this);
        const int fw = frameWidth();
        p.fillRect(rect().adjusted(fw, fw, -fw, -fw), ToQColor(picture_->BackColor()));
        QRect inner = contentsRect();
        p.setClipRect(inner);
        p.translate(inner.topLeft());
        if (!picture_->Picture().empty()) {
            QPixmap pix(ToQ(picture_->Picture()));
            if (!pix.isNull()) p.drawPixmap(0, 0, pix);
        }
        PaintOps(p, picture_->DisplayList(), PaintTarget{});
    }

private:
    forms::PictureBox* picture_;
};

class PicturePeer : public ControlPeer {
public:
    explicit PicturePeer(forms::PictureBox& picture)
        : ControlPeer(picture, new Canvas(picture)), picture_(picture), w_(static_cast<Canvas*>(widget_.data())) {
        w_->setFocusPolicy(Qt::StrongFocus);  // one that only draws has none (ControlPeer::Init)
    }
    // The canvas is detached only while its widget still exists; if Qt has already deleted the
    // widget, there is nothing to reach.
    ~PicturePeer() override {
        if (widget_) w_->Detach();
    }
    // Appearance runs after the base Init so the frame and margins are set once the widget is
    // fully set up.
    void Init() override {
        ControlPeer::Init();
        Update(Property::Appearance, -1);
    }
    void Repaint() override {
        if (widget_) w_->update();
    }
    QPoint ContentOffset() const override { return w_->contentsRect().topLeft(); }

protected:
    void Update(Property what, int) override {
        switch (what) {
        case Property::Appearance:
            // The sunken border of the text and list boxes, so a white box shows all four edges; inside
            // it the inner area starts as far in as the old border's two pixels.
            if (picture_.BorderStyle() == forms::vbFixedSingle) {
                w_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
                // The padding tops the style's frame up to two pixels. With a frame width of 1,
                // pad is 1 and the inner area starts 2 pixels in. With a frame width of 2 or more,
                // pad is 0.
                const int pad = std::max(0, 2 - w_->frameWidth());
                w_->setContentsMargins(pad, pad, pad, pad);
            } else {
                w_->setFrameStyle(QFrame::NoFrame);
                w_->setContentsMargins(0, 0, 0, 0);
            }
            w_->update();
            break;
        case Property::Picture:
        case Property::BackColor: w_->update(); break;
        default: break;
        }
    }
    // A pixel on the widget becomes a model point in three steps: subtract the contents corner,
    // scale by kTwips, then add the scale origin. For example, pixel (12, 7) with the contents at
    // (2, 2) gives (10, 5) before scaling.
    QPointF ToModel(QPointF pixels) const override {
        QPointF inner = pixels - QPointF(w_->contentsRect().topLeft());
        return inner * kTwips + QPointF(picture_.ScaleLeft(), picture_.ScaleTop());
    }

private:
    forms::PictureBox& picture_;
    Canvas* w_;
};

class ImagePeer : public ControlPeer {
public:
    explicit ImagePeer(forms::Image& image)
        : ControlPeer(image, new FocusLabel), image_(image), w_(static_cast<QLabel*>(widget_.data())) {
        w_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w_->setMouseTracking(true);
    }
    void Init() override {
        ControlPeer::Init();
        Update(Property::Picture, -1);
        Update(Property::Appearance, -1);
    }

protected:
    void Update(Property what, int) override {
        switch (what) {
        // Picture and Style both reread Stretch before the pixmap is set. An empty picture sets a
        // null pixmap, which clears the label.
        case Property::Picture:
        case Property::Style:
            w_->setScaledContents(image_.Stretch());
            w_->setPixmap(image_.Picture().empty() ? QPixmap() : QPixmap(ToQ(image_.Picture())));
            break;
        case Property::Appearance:
            w_->setFrameStyle(image_.BorderStyle() == forms::vbFixedSingle ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
            break;
        default: break;
        }
    }
    void ApplyColors() override {}  // transparent over the form

private:
    forms::Image& image_;
    QLabel* w_;
};

class AnimationPeer : public ControlPeer {
public:
    explicit AnimationPeer(forms::Animation& animation)
        : ControlPeer(animation, new QLabel), animation_(animation), w_(static_cast<QLabel*>(widget_.data())) {
        w_->setAlignment(Qt::AlignCenter);
    }
    void Init() override {
        ControlPeer::Init();
        Update(Property::Picture, -1);
    }

protected:
    void Update(Property what, int) override {
        if (what == Property::Picture || what == Property::Style) Load();
        else if (what == Property::Playing) Play();
    }

private:
    // The label lets go of the old movie before it is deleted later, so it never paints a movie
    // that is about to go. The new movie is parented to the label and ends with it. An empty file
    // name leaves no movie, and Play then does nothing.
    void Load() {
        if (movie_) {
            w_->setMovie(nullptr);
            movie_->deleteLater();
        }
        movie_ = nullptr;
        if (animation_.FileName().empty()) return;
        movie_ = new QMovie(ToQ(animation_.FileName()), QByteArray(), w_);
        w_->setMovie(movie_);
        Play();
    }
    // When playing, a paused movie resumes and a stopped one starts; one already running is left
    // alone. When not playing, a stopped movie shows its first frame, and a running or paused one
    // is paused on its current frame.
    void Play() {
        if (!movie_) return;
        if (animation_.Playing()) {
            if (movie_->state() == QMovie::Paused) movie_->setPaused(false);
            else if (movie_->state() == QMovie::NotRunning) movie_->start();
        } else {
            if (movie_->state() == QMovie::NotRunning) movie_->jumpToFrame(0);
            else movie_->setPaused(true);
        }
    }
    forms::Animation& animation_;
    QLabel* w_;
    QPointer<QMovie> movie_;
};

// Style 0 draws no pen. Style 1 and any value not listed draw a solid line.
Qt::PenStyle PenStyle(Integer borderStyle) {
    switch (borderStyle) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Lines and shapes paint themselves; the mouse passes through them as it did.
class Drawing : public QWidget {
public:
    // The destructors of both peers clear this function, so a paint that arrives after the peer
    // has gone draws nothing.
    std::function<void(QPainter&)> paint;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!paint) return;
        QPainter p(this);
        // Antialiasing starts off so straight edges stay crisp; ShapePeer turns it on only for
        // ovals and circles.
        p.setRenderHint(QPainter::Antialiasing, false);
        paint(p);
    }
};

class LinePeer : public ControlPeer {
public:
    explicit LinePeer(forms::Line& line) : ControlPeer(line, new Drawing), line_(line), w_(static_cast<Drawing*>(widget_.data())) {
        w_->setAttribute(Qt::WA_TransparentForMouseEvents);
        w_->paint = [this](QPainter& p) {
            QPen pen(ToQColor(line_.BorderColor()), std::max<int>(1, line_.BorderWidth()), PenStyle(line_.BorderStyle()));
            p.setPen(pen);
            p.drawLine(from_, to_);
        };
    }
    ~LinePeer() override {
        if (widget_) w_->paint = nullptr;
    }

protected:
    // setParent hides a widget, so visibility is applied again after moving it under a new parent.
    // The widget covers the endpoints grown by the pen width and shifted by the container's
    // content offset. The endpoints are then stored relative to that widget. For example,
    // (10,20)-(50,20) with width 1 and no offset gives the rect (9,19)-(51,21), with from (1,1)
    // and to (41,1).
    void ApplyGeometry() override {
        QWidget* parent = ParentWidget();
        if (parent && w_->parentWidget() != parent) {
            w_->setParent(parent);
            w_->setVisible(line_.Visible());
        }
        QPoint offset;
        if (forms::Control* c = line_.Container())
            if (auto* p = dynamic_cast<ControlPeer*>(c->peer())) offset = p->ContentOffset();
        QPoint a(Px(line_.X1()), Px(line_.Y1())), b(Px(line_.X2()), Px(line_.Y2()));
        int pad = std::max<int>(1, line_.BorderWidth());
        QRect r = QRect(a, b).normalized().adjusted(-pad, -pad, pad, pad).translated(offset);
        from_ = a + offset - r.topLeft();
        to_ = b + offset - r.topLeft();
        w_->setGeometry(r);
        w_->update();
    }
    void ApplyColors() override {}
    // Only Coordinates changes the widget's bounds; every other property just repaints it.
    void Update(Property what, int) override {
        if (what == Property::Coordinates) ApplyGeometry();
        w_->update();
    }

private:
    forms::Line& line_;
    Drawing* w_;
    QPoint from_, to_;
};

class ShapePeer : public ControlPeer {
public:
    explicit ShapePeer(forms::Shape& shape) : ControlPeer(shape, new Drawing), shape_(shape), w_(static_cast<Drawing*>(widget_.data())) {
        w_->setAttribute(Qt::WA_TransparentForMouseEvents);
        w_->paint = [this](QPainter& p) { Paint(p); };
    }
    ~ShapePeer() override {
        if (widget_) w_->paint = nullptr;
    }

protected:
    void ApplyColors() override {}
    void Update(Property, int) override { w_->update(); }

private:
    // The rect is inset by half the pen width so the stroke stays inside the widget. Odd widths
    // take one more pixel off the right and bottom: with width 3, that is 1.5 on the left and top
    // and 2.5 on the right and bottom. Squares, circles and rounded squares use a centred square
    // on the shorter side.
    void Paint(QPainter& p) {
        int bw = std::max<int>(1, shape_.BorderWidth());
        QRectF r = QRectF(w_->rect()).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0 - (bw % 2 ? 1 : 0), -bw / 2.0 - (bw % 2 ? 1 : 0));
        Integer s = shape_.ShapeStyle();
        if (s == forms::vbShapeSquare || s == forms::vbShapeCircle || s == forms::vbShapeRoundedSquare) {
            double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        QPainterPath path;
        if (s == forms::vbShapeOval || s == forms::vbShapeCircle) path.addEllipse(r);
        else if (s == forms::vbShapeRoundedRectangle || s == forms::vbShapeRoundedSquare) {
            // The corner radius is one sixth of the shorter side; for example, an 60×30 rect gets
            // a radius of 5.
            double radius = std::min(r.width(), r.height()) / 6;
            path.addRoundedRect(r, radius, radius);
        } else path.addRect(r);
        if (s == forms::vbShapeOval || s == forms::vbShapeCircle) p.setRenderHint(QPainter::Antialiasing, true);
        // The layers are painted in order: the back colour when opaque, then the fill pattern,
        // then the border. Each one covers the one before.
        if (shape_.BackStyle() == forms::vbOpaque) p.fillPath(path, ToQColor(shape_.BackColor()));
        static const Qt::BrushStyle kFill[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
                                               Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        Integer fs = shape_.FillStyle();
        // FillStyle indexes kFill directly. Values outside 0 to 7 and vbFSTransparent draw no
        // fill.
        if (fs >= 0 && fs < 8 && fs != forms::vbFSTransparent) p.fillPath(path, QBrush(ToQColor(shape_.FillColor()), kFill[fs]));
        QPen pen(ToQColor(shape_.BorderColor()), bw, PenStyle(shape_.BorderStyle()));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    forms::Shape& shape_;
    Drawing* w_;
};

}  // namespace

// Each factory needs a control of the matching kind, because static_cast does not check it.
std::unique_ptr<ControlPeer> MakePicturePeer(forms::Control& c) {
    return std::make_unique<PicturePeer>(static_cast<forms::PictureBox&>(c));
}
std::unique_ptr<ControlPeer> MakeImagePeer(forms::Control& c) {
    return std::make_unique<ImagePeer>(static_cast<forms::Image&>(c));
}
std::unique_ptr<ControlPeer> MakeAnimationPeer(forms::Control& c) {
    return std::make_unique<AnimationPeer>(static_cast<forms::Animation&>(c));
}
std::unique_ptr<ControlPeer> MakeLinePeer(forms::Control& c) {
    return std::make_unique<LinePeer>(static_cast<forms::Line&>(c));
}
std::unique_ptr<ControlPeer> MakeShapePeer(forms::Control& c) {
    return std::make_unique<ShapePeer>(static_cast<forms::Shape&>(c));
}

}  // namespace qtui
