#pragma once
#include <QList>
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>

// The monitors' rectangles on the desktop, logical pixels, as Qt has them now.
QList<QRect> monitorRectangles();

// The primary monitor's work area: what panels and docks leave of it to
// windows; empty when there is no monitor.
QRect centringWorkArea();

// Calls changed, for as long as the returned object lives, whenever the
// monitors change: one comes or goes (a monitor unplugged, its output
// switched off) or takes another place or size (the screen shrunk or grown
// around it). It is called as Qt hears of each change, before any later news
// of the window system's, such as a window manager's moves of windows that
// the change left off the screen; with the monitors as they were and as they
// are.
using MonitorsChanged = std::function<void(const QList<QRect>& before, const QList<QRect>& now)>;
std::unique_ptr<QObject> onMonitorsChanged(MonitorsChanged changed);
