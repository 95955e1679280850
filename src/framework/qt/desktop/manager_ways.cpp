/*
 * Maps a manager's report to placement choices, matching the name exactly, case included.
 */
#include "framework/qt/desktop/manager_ways.h"

ManagerWays waysOf(const ManagerReport& report)
{
    return {report.publishesFrames, report.name == "i3"};
}
