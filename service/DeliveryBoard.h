#pragma once
// The twelve-day delivery board's figures: being written.
