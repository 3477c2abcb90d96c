#pragma once

#include "PE_Factory.h"

class peItem;
class peScreen;

/// An item factory that makes the library's own items, "ItemImage" and "ItemText"; the game registers its own
/// item types beside them.
class peItemFactory : public peFactory<peItem>
{
public:
    peItemFactory();
};

/// A screen factory that makes the library's own screen, "Screen".
class peScreenFactory : public peFactory<peScreen>
{
public:
    peScreenFactory();
};
