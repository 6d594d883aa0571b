select FunctionName = o.name,
       f.base_schema_ver,
       f.crdate,
       f.encrypted,
       Owner = u.name,
       f.Text,
       f.IsSchemaBound
from [shop].[dbo].sysobjects o,
     [shop].[dbo].sysusers u,
     #functions f
where o.id = f.id and
      f.uid = u.uid
order by f.id, f.colid