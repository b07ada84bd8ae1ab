// Shared helpers: select.
#pragma once
