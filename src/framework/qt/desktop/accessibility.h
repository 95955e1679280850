#pragma once

class QWidget;

// What assistive technology (a screen reader, over AT-SPI) is told of the
// program's windows and controls: forms are windows named by their titles,
// images are graphics named by what they show, and a form lists only the
// controls that tell the user something.
namespace accessibility {

// Makes forms, images and frame lines known to Qt's accessibility as above.
// Called by every such control as it is built; only the first call acts.
void install();

// Leaves the control out of its form's list for assistive technology (or
// puts it back): it shows nothing to tell, as a frame line or a background.
// A control that is hidden is left out as well, for as long as it is hidden.
void leaveOut(QWidget* control, bool leftOut = true);

}  // namespace accessibility
