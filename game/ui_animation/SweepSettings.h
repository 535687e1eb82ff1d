/*
 * Holds the authored values of a sweep over x and y, turns the loop flag into a loop count, and
 * adds the fields to the type description of the component that inherits them.
 */
#pragma once

// The fields ScaleTween and btnShine share: a two-axis sweep that loops by default.
struct SweepSettings {
    bool isX = false;
    bool isY = false;
    bool isLoop = true;
    float startX = 0.0f;
    float endX = 0.0f;
    float startY = 0.0f;
    float endY = 0.0f;
    float duration = 2.0f;

    // A count of -1 repeats without end; 1 plays the sweep once.
    int loops() const { return isLoop ? -1 : 1; }

    // A template because each component has its own builder type, yet all can take the same field
    // list.
    template <typename Builder>
    static void describeOn(Builder& t) {
        t.field("isX", &SweepSettings::isX)
            .field("isY", &SweepSettings::isY)
            .field("isLoop", &SweepSettings::isLoop)
            .field("startX", &SweepSettings::startX)
            .field("endX", &SweepSettings::endX)
            .field("startY", &SweepSettings::startY)
            .field("endY", &SweepSettings::endY)
            .field("duration", &SweepSettings::duration);
    }
};
