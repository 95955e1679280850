#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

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

QAccessibleInterface* create(const QString& className, QObject* object)
{
    QWidget* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TForm"))
        return new FormAccessible(widget);
    // An image takes no focus and offers no action: a graphic, named by what
    // the program says it shows.
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

}  // namespace

namespace accessibility {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(create);
        return true;
    }();
    (void)installed;
}

void leaveOut(QWidget* control, bool leftOut)
{
    control->setProperty(kLeftOut, leftOut);
}

}  // namespace accessibility
