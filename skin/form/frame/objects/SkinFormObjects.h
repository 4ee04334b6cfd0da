#pragma once
// The live pieces of a skinned caption: buttons, animations, user areas (the caption text strip
// is in SkinCaptionObject.h), one header each.
#include "skin/form/frame/objects/SkinActiveObject.h"
#include "skin/form/frame/objects/SkinAnimateObject.h"
#include "skin/form/frame/objects/SkinButtonObject.h"
#include "skin/form/frame/objects/SkinStdButtonObject.h"
#include "skin/form/frame/objects/SkinUserObject.h"
