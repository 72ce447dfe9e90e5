#include "platform/desktop/windows/ViewMirror.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include "platform/windows/ScrollView.h"
#include "platform/windows/Window.h"
#include "platform/desktop/windows/CursorRects.h"
#include "platform/desktop/windows/FlippedGeometry.h"
#include "platform/desktop/windows/ViewWidgets.h"

namespace lanterra::desktop {

QWidget* ViewMirror::build(std::shared_ptr<platform::View> view, QWidget* parent) {
    QWidget* widget = ViewWidgets::make(view, parent);
    auto* mirror = new ViewMirror(widget, std::move(view));
    mirror->refresh();
    return widget;
}

ViewMirror* ViewMirror::of(const QWidget* widget) {
    if (!widget) return nullptr;
    return widget->findChild<ViewMirror*>(QString(), Qt::FindDirectChildrenOnly);
}

ViewMirror::ViewMirror(QWidget* widget, std::shared_ptr<platform::View> model)
    : QObject(widget), widget_(widget), model_(std::move(model)) {
    model_->setChangeHandler([guard = QPointer<ViewMirror>(this)](platform::View&) {
        if (ViewMirror* mirror = guard.data()) mirror->refresh();
    });
}

ViewMirror::~ViewMirror() {
    if (!retired_) model_->setChangeHandler(nullptr);
}

void ViewMirror::retire() {
    if (retired_) return;
    retired_ = true;
    model_->setChangeHandler(nullptr);
    for (ViewMirror* child : children_) child->retire();
}

double ViewMirror::superviewHeight() const {
    if (auto superview = model_->superview()) return superview->frame().size.height;
    if (auto window = model_->window()) return window->contentRect().size.height;
    return model_->frame().size.height;
}

bool ViewMirror::isDocumentView() const {
    return std::dynamic_pointer_cast<platform::ScrollView>(model_->superview()) != nullptr;
}

void ViewMirror::refresh() {
    if (retired_) return;
    const QRect geometry = FlippedGeometry::toQt(model_->frame(), superviewHeight());
    // The scroll area places its document; only the size is the model's.
    if (isDocumentView()) widget_->resize(geometry.size());
    else widget_->setGeometry(geometry);
    ViewWidgets::applyAppearance(*model_, *widget_);
    // Asked again at every change: they may depend on the view's size.
    model_->updateCursorRects();
    CursorRects::apply(*widget_, model_->cursorRects(), model_->frame().size.height);
    widget_->setVisible(!model_->isHidden());
    syncSubviews();
}

void ViewMirror::syncSubviews() {
    const auto& subviews = model_->subviews();
    bool same = subviews.size() == children_.size();
    for (size_t i = 0; same && i < subviews.size(); ++i) same = children_[i]->model_ == subviews[i];
    if (same) {
        // The frame of this view may have changed: the children's flipped
        // positions depend on its height.
        for (ViewMirror* child : children_) child->refresh();
        return;
    }
    auto* area = qobject_cast<QScrollArea*>(widget_);
    // Taken back, or the scroll area would delete it at once.
    if (area) area->takeWidget();
    for (ViewMirror* child : children_) {
        // A click on the old widget may still be on the call stack.
        child->retire();
        child->widget_->hide();
        child->widget_->deleteLater();
    }
    children_.clear();
    // A copy: showing a subview runs nothing of the program, but keep the
    // list stable anyway.
    const auto views = subviews;
    for (const auto& view : views) children_.push_back(of(build(view, widget_)));
    if (area && !children_.empty()) area->setWidget(children_.front()->widget_);
}

QWidget* ViewMirror::widgetFor(const platform::View& view) const {
    if (model_.get() == &view) return widget_;
    for (const ViewMirror* child : children_)
        if (QWidget* found = child->widgetFor(view)) return found;
    return nullptr;
}

}  // namespace lanterra::desktop
