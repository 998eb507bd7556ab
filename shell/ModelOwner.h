#pragma once

class DataModel;

// The window that holds the data model, as the windows it opens see it: they read and write the
// datasets they show through it without knowing its class, and tell it through their signals when
// it may take input again.
class ModelOwner
{
public:
    virtual DataModel& model() const = 0;

protected:
    ~ModelOwner() = default;
};
