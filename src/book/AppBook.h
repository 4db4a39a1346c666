#pragma once

// The part of the application object that belongs to the recipe-book files and needs
// no window (the header writer, the key/string pair reader, the save hook the autosave
// calls). `App` derives from this class as it does from AppCore.
class AppBook
{
public:
};
