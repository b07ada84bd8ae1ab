// Shared helpers: point.
#pragma once
