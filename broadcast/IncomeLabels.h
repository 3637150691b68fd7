#pragma once
// The per-tap and per-second income labels under the stream; while a bonus runs, its amount
// pulses between yellow and pink.
class BroadcastWindow;

class IncomeLabels {
public:
    static void UpdateTouch(BroadcastWindow& w);
    static void UpdateSecond(BroadcastWindow& w);
    static void Pulse(BroadcastWindow& w);
};
