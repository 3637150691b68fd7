#pragma once
// A temporary income bonus (the fever, a drink, a kimbab): how long it has left and how much
// it has added to one of the player's bonus sums. It refers to the screen's own fields, so
// the time and amount stay where the rest of the game reads them. Every change keeps the sum
// in step: the old amount comes off, never taking the sum below zero, before a new one goes on.
#include "core/Decimal.h"

class TimedBonus {
public:
    TimedBonus(float& left, Decimal& amount) : left_(left), amount_(amount) {}

    bool IsRunning() const { return left_ > 0; }
    float Left() const { return left_; }
    const Decimal& Amount() const { return amount_; }

    // sum - amount, but not below zero.
    static Decimal TakeOff(const Decimal& sum, const Decimal& amount) {
        const Decimal rest = sum - amount;
        return rest < Decimal(0) ? Decimal(0) : rest;
    }

    // Adds amount to the sum and runs for the given seconds.
    void Start(Decimal& sum, const Decimal& amount, float seconds) {
        amount_ = amount;
        sum += amount_;
        left_ = seconds;
    }
    // Swaps the added amount for a new one; only while it has added something. The time left
    // is unchanged.
    void Rebase(Decimal& sum, const Decimal& amount) {
        if (!(amount_ > Decimal(0))) return;
        sum = TakeOff(sum, amount_);
        amount_ = amount;
        sum += amount_;
    }
    // Takes its amount off the sum and stops.
    void End(Decimal& sum) {
        sum = TakeOff(sum, amount_);
        Drop();
    }
    // Stops without touching the sum (after a cloud load the loader zeroes the sums itself).
    void Drop() {
        amount_ = Decimal(0);
        left_ = 0;
    }
    // Lowers the time left; true on the frame it runs out, when the time is set to exactly 0.
    bool Tick(float dt) {
        if (left_ <= 0) return false;
        left_ -= dt;
        if (left_ > 0) return false;
        left_ = 0;
        return true;
    }

private:
    float& left_;
    Decimal& amount_;
};
