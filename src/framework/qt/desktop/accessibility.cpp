#include "framework/qt/desktop/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

constexpr char kLeftOut[] = "zorvanLeftOutOfAccessibility";

// A control its form lists: a control of the form's own (not a window of
// its own), not hidden, and not left out.
bool listed(const QWidget* control, const QWidget* form)
{
    return !control->isWindow() && control->isVisibleTo(form) && !control->property(kLeftOut).toBool();
}

// A form: a window, named by its title, that lists only the controls that
// tell the user something.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return int(controls().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = controls();
        if (index < 0 || index >= shown.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return int(controls().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> controls() const
    {
        QList<QWidget*> shown;
        for (QWidget* control : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (listed(control, widget()))
                shown.append(control);
        return shown;
    }
};

// The classes described, each with what it is told as.
std::vector<std::pair<const QMetaObject*, accessibility::Kind>>& described()
{
    static std::vector<std::pair<const QMetaObject*, accessibility::Kind>> types;
    return types;
}

// Qt asks with the object's own class first, then with each class it derives
// from; the object's type answers at the first.
QAccessibleInterface* create(const QString&, QObject* object)
{
    QWidget* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    for (const auto& [type, kind] : described()) {
        if (!widget->metaObject()->inherits(type))
            continue;
        if (kind == accessibility::Kind::window)
            return new FormAccessible(widget);
        // An image takes no focus and offers no action: a graphic, named by
        // what the program says it shows.
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

namespace accessibility {

void describe(const QMetaObject& type, Kind kind)
{
    static const bool installed = [] {
        QAccessible::installFactory(create);
        return true;
    }();
    (void)installed;
    for (const auto& entry : described())
        if (entry.first == &type)
            return;
    described().emplace_back(&type, kind);
}

void leaveOut(QWidget* control, bool leftOut)
{
    control->setProperty(kLeftOut, leftOut);
}

}  // namespace accessibility
