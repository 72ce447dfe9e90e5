#pragma once

#include <memory>
#include <vector>

#include <QObject>

#include "platform/windows/View.h"

class QWidget;

namespace lanterra::desktop {

// Shows one model view (platform::View) in a QWidget and keeps the two in
// step: its frame (flipped to Qt's top-left origin), whether it is hidden,
// its appearance, and its subviews, each with a mirror of its own. Any
// change the model reports shows at once.
//
// The mirror is a child of its widget and lives as long as it.
class ViewMirror : public QObject {
    Q_OBJECT

public:
    // A widget in `parent` that shows `view` and its subviews from now on.
    // Its position is flipped within the view's superview or, for a content
    // view, within the window's content area.
    static QWidget* build(std::shared_ptr<platform::View> view, QWidget* parent);
    static ViewMirror* of(const QWidget* widget);

    ~ViewMirror() override;

    const std::shared_ptr<platform::View>& model() const { return model_; }
    QWidget* widget() const { return widget_; }
    // The widget showing `view` in this mirror's tree, if any.
    QWidget* widgetFor(const platform::View& view) const;

    // Shows the model as it is now, with its subviews.
    void refresh();
    // Stops following the model, here and below, at once; the widgets go
    // with their parent. Another mirror may show the same views after.
    void retire();

private:
    ViewMirror(QWidget* widget, std::shared_ptr<platform::View> model);

    double superviewHeight() const;
    // Whether the model is the document of a scroll view.
    bool isDocumentView() const;
    void syncSubviews();

    QWidget* widget_;
    std::shared_ptr<platform::View> model_;
    std::vector<ViewMirror*> children_;
    bool retired_ = false;
};

}  // namespace lanterra::desktop
