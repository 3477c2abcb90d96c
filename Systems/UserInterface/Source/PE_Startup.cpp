// The library's static names in one place, so that they are built together before any game code runs.

#include "PE_Item.h"
#include "PE_ItemImage.h"
#include "PE_ItemText.h"
#include "PE_Screen.h"
#include "PE_System.h"

const nuxString peItem::Type("Item");
const nuxString peItemImage::Type("ItemImage");
const nuxString peItemText::Type("ItemText");
const nuxString peScreen::Type("Screen");
const nuxString peSystem::Type("UISystem");
const nuxString peSystem::Includes("Includes");

constinit float g_peScaleX = 1.0f;
constinit float g_peScaleY = 1.0f;
