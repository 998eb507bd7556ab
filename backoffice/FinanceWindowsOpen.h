#pragma once

// Whether the collection, payment and statement window is open. Each window keeps its own flag;
// the hub and the statement read them and open no second copy of a window meanwhile.
inline bool TahsilatFormuAcik = false;
inline bool OdemeFormuAcik = false;
inline bool EkstreFormuAcik = false;
