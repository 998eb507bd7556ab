#pragma once
// Delivery scheduling: being written.
