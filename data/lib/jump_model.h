// The program's own model of one jump, shared by the data tools.
#pragma once
