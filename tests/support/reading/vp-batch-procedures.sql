select Text = Convert(varchar(4000), c.text),
       o.base_schema_ver,
       o.crdate,
       c.encrypted,
       Name = o.name,
       Owner = u.name,
       c.colid,
       c.number,
       MaxNumber = (select Max(number) 
                    from [shop].[dbo].syscomments c1
                    where c1.id = c.id),
       Status = o.status,
       IsSchemaBound =
       case
         when OBJECTPROPERTY(o.id, 'IsSchemaBound') = 1 then Convert(bit, 1)
         else                                                  Convert(bit, 0)
       end
into #vp
from   [shop].[dbo].syscomments c,
       [shop].[dbo].sysobjects o,
       [shop].[dbo].sysusers u
where  o.id = c.id  and
       o.uid = u.uid and
       u.name <> 'INFORMATION_SCHEMA' and
       o.status >= 0                    and
       o.type = 'P'