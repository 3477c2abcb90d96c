/*
 * Fills the item and screen factories, pairing each type key with a Make instantiation that
 * allocates the product and returns it as its base.
 */
#include "PE_Factories.h"

#include "PE_ItemImage.h"
#include "PE_ItemText.h"
#include "PE_Screen.h"

namespace
{
template <class Base, class Product>
Base* Make()
{
    return new Product;
}
}  // namespace

peItemFactory::peItemFactory()
{
    Register(peItemImage::Type, Make<peItem, peItemImage>);
    Register(peItemText::Type, Make<peItem, peItemText>);
}

peScreenFactory::peScreenFactory()
{
    Register(peScreen::Type, Make<peScreen, peScreen>);
}
