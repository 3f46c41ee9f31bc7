#pragma once
// The branch-group passes of a spread's re-route, run in this order: the bounds of each group's shared lines and
// the lines its automatic members take, before the members are routed; after the routes, each member's path as
// it is drawn, trimmed by what the members before it in its group drew. All run on the user-interface thread, so
// drawing only reads what they leave.
// The first two take the groups of the spread routed; trimming takes those of every spread.
class CConnectorGraph;
class CConnectorMan;
class CSpread;

void ComputeBranchLimits(CConnectorMan& manager, const CConnectorGraph& graph, const CSpread* spread);
void AssignBranchLines(CConnectorMan& manager, const CConnectorGraph& graph, const CSpread* spread);
void TrimBranchPaths(CConnectorMan& manager);
