/*
 * Forward-declares the classes of the object model in namespace dbv. Headers that only use these
 * types by pointer or reference can include this list instead of the full definitions. This keeps
 * those headers from having to include one another.
 */
#pragma once
// Forward declarations of the object model's classes.

namespace dbv {

class TComparableObject;
class TSQLField;
class TCustomSQLObject;
class TCustomBoundedObject;
class TCustomChieldObject;
class TChieldObject;
class TCustomChieldOfBoundedObject;
class TCustomObjectWithFields;
class TCustomBoundedObjectWithFields;
class TSQLTable;
class TSchemaBoundedObjectWithFields;
class TView;
class TSQLStoredProcedure;
class TFunction;
class TTrigger;
class TSQLIndex;
class TForeignKey;
class TCheckConstraint;
class TColumnDefault;
class TFullTextColumn;
class TRule;
class TDefault;
class TBindRule;
class TBindDefault;
class TUserDefinedType;
class TUserDefinedTypes;
class TCollateScript;
class TUser;
class TPermission;
class TFileGroup;
class TSQLFile;
class TFullTextCatalog;
class TExtendedProperty;
class TExtendedProperties;
class TCustomSQLDatabase;
class TCustomDatabaseComparator;

}  // namespace dbv
