select name, 
       IsDetached = DATABASEPROPERTY(name, N'IsDetached'),
       IsShutdown =
         case
           when DATABASEPROPERTY(name, N'IsShutdown') is null then -1
           else DATABASEPROPERTY(name, N'IsShutdown')
         end,
       IsSuspect = DATABASEPROPERTY(name, N'IsSuspect'),
       IsOffline = DATABASEPROPERTY(name, N'IsOffline'),
       IsInLoad = DATABASEPROPERTY(name, N'IsInLoad'),
       IsInRecovery =
         case
           when DATABASEPROPERTY(name, N'IsInRecovery') is null then -1
           else DATABASEPROPERTY(name, N'IsInRecovery')
         end,
       IsNotRecovered =
         case
           when DATABASEPROPERTY(name, N'IsNotRecovered') is null then -1
           else DATABASEPROPERTY(name, N'IsNotRecovered')
         end,
       IsEmergencyMode = DATABASEPROPERTY(name, N'IsEmergencyMode'),
       IsInStandBy = DATABASEPROPERTY(name, N'IsInStandBy'),
       HasDBAccess = has_dbaccess(name),
       status,
       category,
       status2
from master.dbo.sysdatabases