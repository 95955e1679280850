#pragma once

class QWidget;
struct QMetaObject;

// What assistive technology (a screen reader, over AT-SPI) is told of the
// program's windows and controls: forms are windows named by their titles,
// images are graphics named by what they show, and a form lists only the
// controls that tell the user something. The controls tell which classes are
// forms and images (describe), so that they are recognised by their type.
namespace accessibility {

// What assistive technology is told a control is.
enum class Kind {
    window,   // a form: named by its title, listing only the controls that tell the user something
    graphic,  // an image: no focus, no action, named by what the program says it shows
};

// Makes every control of class T, and of the classes derived from it, known to
// Qt's accessibility as kind. Called by every such control as it is built;
// only a class's first call acts.
template <class T>
void describe(Kind kind)
{
    describe(T::staticMetaObject, kind);
}
void describe(const QMetaObject& type, Kind kind);

// Leaves the control out of its form's list for assistive technology (or
// puts it back): it shows nothing to tell, as a frame line or a background.
// A control that is hidden is left out as well, for as long as it is hidden.
void leaveOut(QWidget* control, bool leftOut = true);

}  // namespace accessibility
