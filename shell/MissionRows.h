#pragma once
// What the broadcast screen needs of the mission window while it is the popup on show: its
// list rows, so a tap (row 0) and a second of play (row 6) count on the rows it displays.
#include <cstdint>

class MissionRows {
public:
    virtual ~MissionRows() = default;
    virtual int32_t RowCount() const = 0;
    // MissionItem.SetProgress(delta) of that row.
    virtual void SetRowProgress(int32_t row, int32_t delta) = 0;
    // A main mission was issued while the window is open: fill its main-mission section again.
    virtual void Setting_MainMission() {}
};
