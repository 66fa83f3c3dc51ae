#pragma once

// What the shading plate behind the open preset browser reports to its owner.
class BackgroundPlateDelegate
{
public:
    virtual ~BackgroundPlateDelegate() = default;
    virtual void backgroundClicked() = 0;
};
