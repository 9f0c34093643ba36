/*
 * Returns the six resource paths as a list, in their declaration order.
 */
#include "BuiltinPictures.h"

QStringList BuiltinPictures::all()
{
    return {kNextCaption, kGameOverLogo, kTitle, kPickHand, kPickHand2, kNoHand};
}
