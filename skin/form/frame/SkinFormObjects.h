#pragma once
// The live pieces of a skinned caption: buttons, animations, user areas (the caption text strip
// is in SkinCaptionObject.h), one header each.
#include "skin/form/frame/SkinActiveObject.h"
#include "skin/form/frame/SkinAnimateObject.h"
#include "skin/form/frame/SkinButtonObject.h"
#include "skin/form/frame/SkinStdButtonObject.h"
#include "skin/form/frame/SkinUserObject.h"
