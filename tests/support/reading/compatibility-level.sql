select compatibility_level = cmptlevel
from master.dbo.sysdatabases
where name = 'shop'